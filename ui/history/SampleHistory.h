// The readings of one chart series, kept compactly (X is the index; 2 bytes a
// sample in chunks whose values all fit in 16 bits, as the plotted readings do,
// 4 in the others), with min/max summaries that make the bins at screen resolution cheap
// however long the history grows: the extent of a block of 64 samples, of two
// blocks, of four, and so on, so that any range takes a few summaries and at most
// two short runs of samples. Beside them, the count, sum and spread of each run of
// 4096 samples, of two runs, of four and so on, so that the statistics of any
// range cost the same few summaries.
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "SampleMoments.h"

class SampleHistory {
  public:
    struct Extent {
        std::int32_t min;
        std::int32_t max;
    };
    // What the plot draws at one X: the span of a run of samples.
    struct Bin {
        double x;
        Extent extent;
    };

    void append(std::int32_t value);
    std::size_t size() const { return size_; }
    std::int32_t at(std::size_t index) const;

    // Smallest and largest value of the samples begin .. end-1 (end > begin).
    Extent extent(std::size_t begin, std::size_t end) const;

    // Count, sum and spread of the samples begin .. end-1 (empty for end <= begin).
    SampleMoments moments(std::size_t begin, std::size_t end) const;

    // The X range lower..upper on a plot that many pixel columns wide. Where the
    // range holds at most one sample a column, every sample is an entry of its own,
    // to be drawn as a line. Otherwise the samples go in bins of consecutive
    // samples, one or two to a column and never wider than one, each entry the
    // smallest and largest of its bin at the bin's middle sample. Drawn as a bar
    // from one to the other, the bins cover what a line through every sample
    // covers, and cost what their ink costs however steeply the line would turn.
    // One sample beyond each edge is included so that the line leaves the plot.
    [[nodiscard]] std::vector<Bin> bins(double lower, double upper, int columns) const;

    // How a list of bins was made, kept beside it between frames.
    struct BinState {
        std::size_t bin = 0;              // samples a bin; 0 for single samples
        std::size_t begin = 0, stop = 0;  // the samples in the range
        bool leading = false;             // the sample before the range comes first
        bool trailing = false;            // the sample after the range comes last
    };
    // The same bins, kept up to date in out: where out was made for a range of
    // the same bins that has only moved on since, as in continuous mode and in a
    // window following the newest samples, the bins of both are kept and only
    // the others are made. state says how out was made and must go with it; an
    // empty state makes them anew. Only the first length samples are taken, as
    // if the history held no more.
    void bins(std::vector<Bin>& out, BinState& state, double lower, double upper, int columns,
              std::size_t length = std::numeric_limits<std::size_t>::max()) const;
    // Whether bins() gives bins of several samples for that range rather than samples.
    static bool isBinned(double lower, double upper, int columns);

    // Bytes held for the samples and their summaries.
    std::size_t bytesUsed() const;

  private:
    static constexpr std::size_t kChunkSize = 4096;  // samples per storage chunk
    static constexpr std::size_t kBlockSize = 64;    // samples per summary block
    // Samples per block of the moments' summaries: a chunk, so that they add a
    // hundredth of a byte a sample; a range's ends are summed as they stand,
    // which costs a few microseconds.
    static constexpr std::size_t kMomentsBlock = kChunkSize;

    // Smallest and largest of begin .. end-1, all within one chunk.
    Extent scan(std::size_t begin, std::size_t end) const;
    // Of the whole blocks begin .. end-1, two summaries at most from each level.
    void takeBlocks(std::size_t begin, std::size_t end, Extent& e) const;
    void summarise(std::size_t level, std::size_t slot, const Extent& part);
    // The moments of the block of kMomentsBlock samples just completed, and of
    // the blocks above it that it completes.
    void summariseMoments();
    // Of samples begin .. end-1 as they stand, across chunk edges.
    SampleMoments scanMoments(std::size_t begin, std::size_t end) const;
    Bin sampleBin(std::size_t index) const;
    // The bin of bin samples from first (aligned to bin) that lies within begin .. stop-1.
    Bin binOf(std::size_t first, std::size_t begin, std::size_t stop, std::size_t bin) const;
    // Appends the bins of begin .. stop-1 from the one that holds first on; bin 0:
    // every sample from first on.
    void appendBins(std::vector<Bin>& out, std::size_t first, std::size_t begin, std::size_t stop,
                    std::size_t bin) const;
    // Keeps in out, made as previous says, the bins that made shares with it,
    // and makes the others but the trailing sample; false, out unchanged, where
    // they have none in common.
    bool keepBins(std::vector<Bin>& out, const BinState& previous, const BinState& made) const;

    // The samples of one chunk, narrow until a value needs more than 16 bits.
    struct Chunk {
        std::unique_ptr<std::int16_t[]> narrow;
        std::unique_ptr<std::int32_t[]> wide;
    };
    std::vector<Chunk> chunks_;
    // levels_[k][j]: the extent of blocks j * 2^k .. (j + 1) * 2^k - 1; complete once
    // the last of those blocks is.
    std::vector<std::vector<Extent>> levels_;
    // A whole block's moments; its count follows from its level.
    struct Spread {
        std::int64_t sum;
        double squares;
    };
    // spreads_[k][j]: the moments of blocks j * 2^k .. (j + 1) * 2^k - 1 of
    // kMomentsBlock samples, once the last of them is complete.
    std::vector<std::vector<Spread>> spreads_;
    std::size_t size_ = 0;
};
