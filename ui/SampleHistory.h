// The readings of one chart series, kept compactly (4 bytes a sample, X is the
// index), with min/max summaries that make a view at screen resolution cheap
// however long the history grows.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

class SampleHistory {
public:
    struct Point {
        double x;
        double y;
    };
    struct Extent {
        std::int32_t min;
        std::int32_t max;
    };

    void append(std::int32_t value);
    std::size_t size() const { return size_; }
    std::int32_t at(std::size_t index) const;

    // Smallest and largest value of the samples begin .. end-1 (end > begin).
    Extent extent(std::size_t begin, std::size_t end) const;

    // The points to draw for the X range lower..upper on a plot that many pixel
    // columns wide: every sample where a column holds few, otherwise a column's first
    // sample, its minimum and maximum, and its last. Each column then spans the same
    // values as all its samples would, and the line between columns joins the same
    // samples. One sample beyond each edge is included so that the line leaves the plot.
    std::vector<Point> view(double lower, double upper, int columns) const;

    // Bytes held for the samples and their summaries.
    std::size_t bytesUsed() const;

private:
    static constexpr std::size_t kChunkSize = 16384;  // samples per storage chunk
    static constexpr std::size_t kBlockSize = 64;     // samples per summary block
    static constexpr std::size_t kGroupSize = 4096;   // samples per summary group

    static void widen(std::vector<Extent>& summary, std::size_t slot, std::int32_t value);
    void appendColumn(std::vector<Point>& out, std::size_t begin, std::size_t end) const;

    std::vector<std::unique_ptr<std::int32_t[]>> chunks_;
    std::vector<Extent> blocks_;
    std::vector<Extent> groups_;
    std::size_t size_ = 0;
};
