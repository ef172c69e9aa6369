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
    struct Extent {
        std::int32_t min;
        std::int32_t max;
    };
    // What one pixel column of the plot shows: the span of its samples, at one X.
    struct Column {
        double x;
        Extent extent;
    };

    void append(std::int32_t value);
    std::size_t size() const { return size_; }
    std::int32_t at(std::size_t index) const;

    // Smallest and largest value of the samples begin .. end-1 (end > begin).
    Extent extent(std::size_t begin, std::size_t end) const;

    // The X range lower..upper on a plot that many pixel columns wide, one entry per
    // column that holds samples: the smallest and largest of them, at the column's
    // sample (its middle one when it holds several). Drawn as the band between the
    // two, it covers what a line through every sample covers. Where the range holds
    // at most two samples a column, every sample is an entry of its own. One sample
    // beyond each edge is included so that the line leaves the plot.
    std::vector<Column> view(double lower, double upper, int columns) const;

    // Bytes held for the samples and their summaries.
    std::size_t bytesUsed() const;

  private:
    static constexpr std::size_t kChunkSize = 4096;  // samples per storage chunk
    static constexpr std::size_t kBlockSize = 64;    // samples per summary block
    static constexpr std::size_t kGroupSize = 4096;  // samples per summary group

    static void widen(std::vector<Extent>& summary, std::size_t slot, std::int32_t value);
    Column sampleColumn(std::size_t index) const;

    std::vector<std::unique_ptr<std::int32_t[]>> chunks_;
    std::vector<Extent> blocks_;
    std::vector<Extent> groups_;
    std::size_t size_ = 0;
};
