// The mean of each bin of a series' samples, for the line the chart draws
// through its bins where a pixel column holds many samples. The sums of the
// history's blocks of samples are kept as the history grows, so that a bin of
// whole blocks takes two of them; from one frame to the next the means of the
// bins that did not change are kept, so that each poll sums only the newest.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "SampleHistory.h"

class BinMeans {
  public:
    // Samples summed as one block.
    static constexpr std::size_t kBlock = 64;

    // For each of bins, made by history.bins() as state says, the mean of its
    // samples into out, at the bin's X, as a bin from the mean to itself; each
    // mean is passed through plotted first.
    template <typename Plotted>
    void means(const SampleHistory& history, const std::vector<SampleHistory::Bin>& bins,
               const SampleHistory::BinState& state, std::vector<SampleHistory::Bin>& out,
               Plotted plotted) {
        update(history, bins, state);
        out.resize(made_.size());
        for (std::size_t k = 0; k < made_.size(); ++k) {
            const auto v = plotted(made_[k].mean);
            out[k] = {bins[k].x, {v, v}};
        }
    }
    // Forgets the sums and means: the history was replaced.
    void reset();

    // The samples begin .. end - 1 of the bin at x, made as state says.
    static void samplesOf(double x, const SampleHistory::BinState& state, std::size_t& begin,
                          std::size_t& end);
    // The sum of samples begin .. end - 1 (end <= history.size()).
    std::int64_t sum(const SampleHistory& history, std::size_t begin, std::size_t end);
    // Bytes held for the sums and means.
    std::size_t bytesUsed() const;

  private:
    void update(const SampleHistory& history, const std::vector<SampleHistory::Bin>& bins,
                const SampleHistory::BinState& state);
    // Sums the blocks the history has completed since the last call.
    void catchUp(const SampleHistory& history);

    // prefix_[k]: the sum of the samples of blocks 0 .. k - 1.
    std::vector<std::int64_t> prefix_{0};
    struct Made {
        std::size_t begin, end;
        double mean;
    };
    std::vector<Made> made_, previous_;
};
