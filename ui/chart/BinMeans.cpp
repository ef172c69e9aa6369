/*
 * Computes each bin's mean from block prefix sums that grow with the history, and reuses the
 * previous frame's mean for any bin whose samples are unchanged. samplesOf maps a bin's X back to
 * its samples, and sum adds the partial blocks at each end to a difference of prefix sums. update
 * walks the new and the previous bins together.
 */
#include "BinMeans.h"

#include <algorithm>
#include <cmath>
#include <utility>

void BinMeans::reset() {
    // A single 0 stands for the sum of no blocks, and catchUp appends from there.
    prefix_.assign(1, 0);
    made_.clear();
    previous_.clear();
}

void BinMeans::samplesOf(double x, const SampleHistory::BinState& state, std::size_t& begin,
                         std::size_t& end) {
    const auto at = static_cast<std::size_t>(std::max(0.0, x));
    // Single samples, and the samples just outside the range, are bins of one.
    if (state.bin <= 1 || at < state.begin || at >= state.stop) {
        begin = at;
        end = at + 1;
        return;
    }
    // A bin holds the samples of its aligned run of state.bin that lie within the range.
    const std::size_t first = at - at % state.bin;
    // Example, bin 10 over 5 .. 99: x 23 gives 20 .. 29, and x 7 gives 5 .. 9, clipped at the
    // range's start.
    begin = std::max(first, state.begin);
    end = std::min(first + state.bin, state.stop);
}

void BinMeans::catchUp(const SampleHistory& history) {
    const std::size_t blocks = history.size() / kBlock;
    prefix_.reserve(blocks + 1);
    // prefix_.size() - 1 blocks are already summed. Only complete blocks are added, so a partly
    // filled last block waits.
    for (std::size_t k = prefix_.size() - 1; k < blocks; ++k) {
        std::int64_t s = 0;
        for (std::size_t i = k * kBlock; i < (k + 1) * kBlock; ++i) s += history.at(i);
        prefix_.push_back(prefix_.back() + s);
    }
}

std::int64_t BinMeans::sum(const SampleHistory& history, std::size_t begin, std::size_t end) {
    const auto scan = [&history](std::size_t from, std::size_t to) {
        std::int64_t s = 0;
        for (std::size_t i = from; i < to; ++i) s += history.at(i);
        return s;
    };
    // Example, 10 .. 299: samples 10–63 are scanned, blocks 1–3 come from prefix_[4] - prefix_[1],
    // then 256–299 are scanned.
    const std::size_t firstWhole = (begin + kBlock - 1) / kBlock, lastWhole = end / kBlock;
    // With no whole block in the range, it is a plain scan and no new blocks are summed.
    if (firstWhole >= lastWhole) return scan(begin, end);
    catchUp(history);
    return scan(begin, firstWhole * kBlock) + prefix_[lastWhole] - prefix_[firstWhole] +
           scan(lastWhole * kBlock, end);
}

void BinMeans::update(const SampleHistory& history, const std::vector<SampleHistory::Bin>& bins,
                      const SampleHistory::BinState& state) {
    // The last frame's results become previous_, and made_ reuses the older storage.
    std::swap(previous_, made_);
    made_.resize(bins.size());
    // Both lists run in ascending samples: a bin that covers the same samples as
    // one before keeps its mean.
    std::size_t p = 0;
    for (std::size_t k = 0; k < bins.size(); ++k) {
        Made& m = made_[k];
        samplesOf(bins[k].x, state, m.begin, m.end);
        m.end = std::min(m.end, history.size());
        while (p < previous_.size() && previous_[p].begin < m.begin) ++p;
        // p only moves forward, so matching costs one pass over both lists.
        if (p < previous_.size() && previous_[p].begin == m.begin && previous_[p].end == m.end) {
            m.mean = previous_[p].mean;
            continue;
        }
        // A span that lies past the history's end is empty and gets mean 0.
        m.mean = m.end > m.begin ? static_cast<double>(sum(history, m.begin, m.end)) /
                                       static_cast<double>(m.end - m.begin)
                                 : 0;
    }
}

std::size_t BinMeans::bytesUsed() const {
    return prefix_.capacity() * sizeof(prefix_[0]) +
           (made_.capacity() + previous_.capacity()) * sizeof(Made);
}
