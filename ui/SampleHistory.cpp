/*
 * Stores a series' samples in chunks of 4096 values and, on each append, widens the min/max of the
 * 64-sample block and the 4096-sample group the sample falls in. extent answers a range from those
 * summaries with only a few single samples at either end, and view calls it once per pixel column,
 * so a view costs about its width, not the history's length.
 */
#include "SampleHistory.h"

#include <algorithm>
#include <cmath>

// slot is never past the end: append moves on one sample at a time, so a new block or group starts
// exactly when slot equals the summary's size.
void SampleHistory::widen(std::vector<Extent>& summary, std::size_t slot, std::int32_t value) {
    if (slot == summary.size()) {
        summary.push_back({value, value});
        return;
    }
    auto& e = summary[slot];
    e.min = std::min(e.min, value);
    e.max = std::max(e.max, value);
}

void SampleHistory::append(std::int32_t value) {
    // A chunk is allocated when a sample lands at index 0 of a new 4096.
    if (size_ % kChunkSize == 0) chunks_.push_back(std::make_unique<std::int32_t[]>(kChunkSize));
    chunks_.back()[size_ % kChunkSize] = value;
    widen(blocks_, size_ / kBlockSize, value);
    widen(groups_, size_ / kGroupSize, value);
    ++size_;
}

std::int32_t SampleHistory::at(std::size_t index) const {
    return chunks_[index / kChunkSize][index % kChunkSize];
}

SampleHistory::Extent SampleHistory::extent(std::size_t begin, std::size_t end) const {
    // Seeded with the first sample, so begin must be a stored index and end greater than begin.
    Extent e{at(begin), at(begin)};
    auto take = [&e](const Extent& part) {
        e.min = std::min(e.min, part.min);
        e.max = std::max(e.max, part.max);
    };
    std::size_t i = begin;
    // Single samples up to a block edge, blocks up to a group edge, whole groups,
    // then the same steps down again at the far end.
    auto takeSample = [&](std::size_t index) {
        const std::int32_t v = at(index);
        take({v, v});
    };
    while (i < end && i % kBlockSize != 0) takeSample(i++);
    // Example, 10 .. 9999: samples 10–63, blocks up to 4095, group 4096–8191, blocks 8192–9983,
    // samples 9984–9999.
    while (i + kBlockSize <= end && i % kGroupSize != 0) {
        take(blocks_[i / kBlockSize]);
        i += kBlockSize;
    }
    while (i + kGroupSize <= end) {
        take(groups_[i / kGroupSize]);
        i += kGroupSize;
    }
    while (i + kBlockSize <= end) {
        take(blocks_[i / kBlockSize]);
        i += kBlockSize;
    }
    while (i < end) takeSample(i++);
    return e;
}

SampleHistory::Column SampleHistory::sampleColumn(std::size_t index) const {
    const std::int32_t v = at(index);
    return {static_cast<double>(index), {v, v}};
}

std::vector<SampleHistory::Column> SampleHistory::view(double lower, double upper,
                                                       int columns) const {
    std::vector<Column> out;
    // An empty history, no columns, or an empty or inverted range gives no entries.
    if (size_ == 0 || columns <= 0 || !(upper > lower)) return out;
    const double last = static_cast<double>(size_ - 1);
    // from is the first whole index at or above lower and to the last at or below upper, both
    // clamped to the stored samples.
    const double from = std::clamp(std::ceil(lower), 0.0, last + 1);
    const double to = std::clamp(std::floor(upper), -1.0, last);
    if (from >= 1 && from - 1 <= last) out.push_back(sampleColumn(std::size_t(from - 1)));
    if (from <= to) {
        // A sample's column is where the plot maps it: floor((x - lower) / span * columns).
        const double span = upper - lower;
        auto columnOf = [&](std::size_t i) {
            return static_cast<long>(std::floor((static_cast<double>(i) - lower) / span * columns));
        };
        std::size_t begin = static_cast<std::size_t>(from);
        const std::size_t stop = static_cast<std::size_t>(to) + 1;
        // Up to two samples a column, the samples themselves are as cheap to draw.
        const bool sparse = stop - begin <= 2 * static_cast<std::size_t>(columns);
        // A sparse range is used up here, which leaves nothing for the loop below.
        for (; sparse && begin < stop; ++begin) out.push_back(sampleColumn(begin));
        while (begin < stop) {
            const long c = columnOf(begin);
            // Estimate the column's far edge, then settle it on the mapping itself.
            const double edge = std::ceil(lower + (c + 1) * span / columns);
            // Example: lower 0, upper 1000, 100 columns: sample i lies in column floor(i / 10), so
            // the first entry spans 0 .. 9 with x 4.
            std::size_t end =
                std::clamp<std::size_t>(std::size_t(std::max(0.0, edge)), begin + 1, stop);
            while (end > begin + 1 && columnOf(end - 1) != c) --end;
            while (end < stop && columnOf(end) == c) ++end;
            // x is the run's middle sample, rounded down.
            out.push_back({static_cast<double>(begin + (end - 1 - begin) / 2), extent(begin, end)});
            begin = end;
        }
    }
    // The first stored sample after the range, when there is one.
    if (to + 1 <= last && to + 1 >= 0) out.push_back(sampleColumn(std::size_t(to + 1)));
    return out;
}

std::size_t SampleHistory::bytesUsed() const {
    // Counts whole chunks even when the last one is partly filled, and the vectors by capacity
    // rather than size.
    return chunks_.size() * kChunkSize * sizeof(std::int32_t) +
           chunks_.capacity() * sizeof(chunks_[0]) + blocks_.capacity() * sizeof(Extent) +
           groups_.capacity() * sizeof(Extent);
}
