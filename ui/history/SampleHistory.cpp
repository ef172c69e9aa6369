#include "SampleHistory.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <utility>

namespace {

void take(SampleHistory::Extent& e, const SampleHistory::Extent& part) {
    e.min = std::min(e.min, part.min);
    e.max = std::max(e.max, part.max);
}

}  // namespace

void SampleHistory::summarise(std::size_t level, std::size_t slot, const Extent& part) {
    if (level == levels_.size()) levels_.emplace_back();
    auto& summary = levels_[level];
    if (slot == summary.size())
        summary.push_back(part);
    else
        take(summary[slot], part);
}

void SampleHistory::append(std::int32_t value) {
    const std::size_t at = size_ % kChunkSize;
    if (at == 0) chunks_.push_back({std::make_unique<std::int16_t[]>(kChunkSize), nullptr});
    Chunk& chunk = chunks_.back();
    const bool fits = value >= std::numeric_limits<std::int16_t>::min() &&
                      value <= std::numeric_limits<std::int16_t>::max();
    if (chunk.narrow && !fits) {
        // Widened in full, so that a chunk is one or the other.
        chunk.wide = std::make_unique<std::int32_t[]>(kChunkSize);
        std::copy_n(chunk.narrow.get(), at, chunk.wide.get());
        chunk.narrow.reset();
    }
    if (chunk.narrow)
        chunk.narrow[at] = static_cast<std::int16_t>(value);
    else
        chunk.wide[at] = value;
    std::size_t block = size_ / kBlockSize;
    summarise(0, block, {value, value});
    ++size_;
    if (size_ % kMomentsBlock == 0) summariseMoments();
    // A block just completed widens its parent, and so on up while they complete too.
    if (size_ % kBlockSize != 0) return;
    for (std::size_t level = 0;; ++level, block /= 2) {
        const bool first = block % 2 == 0;
        summarise(level + 1, block / 2, levels_[level][block]);
        if (first) break;
    }
}

void SampleHistory::summariseMoments() {
    const SampleMoments block = scanMoments(size_ - kMomentsBlock, size_);
    Spread part{block.sum, block.squares};
    std::size_t count = kMomentsBlock;
    for (std::size_t level = 0, slot = size_ / kMomentsBlock - 1;; ++level, slot /= 2) {
        if (level == spreads_.size()) spreads_.emplace_back();
        spreads_[level].push_back(part);
        // A second half completes its parent: the two as one, a level up.
        if (slot % 2 == 0) break;
        SampleMoments first{count, spreads_[level][slot - 1].sum,
                            spreads_[level][slot - 1].squares};
        first.add({count, part.sum, part.squares});
        part = {first.sum, first.squares};
        count *= 2;
    }
}

SampleMoments SampleHistory::scanMoments(std::size_t begin, std::size_t end) const {
    SampleMoments m;
    while (begin < end) {
        const Chunk& chunk = chunks_[begin / kChunkSize];
        const std::size_t first = begin % kChunkSize;
        const std::size_t n = std::min(end - begin, kChunkSize - first);
        m.add(chunk.narrow ? SampleMoments::of(chunk.narrow.get() + first, n)
                           : SampleMoments::of(chunk.wide.get() + first, n));
        begin += n;
    }
    return m;
}

SampleMoments SampleHistory::moments(std::size_t begin, std::size_t end) const {
    end = std::min(end, size_);
    if (end <= begin) return {};
    std::size_t firstWhole = (begin + kMomentsBlock - 1) / kMomentsBlock;
    std::size_t lastWhole = end / kMomentsBlock;
    if (firstWhole >= lastWhole) return scanMoments(begin, end);
    SampleMoments m = scanMoments(begin, firstWhole * kMomentsBlock);
    m.add(scanMoments(lastWhole * kMomentsBlock, end));
    // Of the whole blocks, two summaries at most from each level.
    std::size_t count = kMomentsBlock;
    for (std::size_t level = 0; firstWhole < lastWhole;
         ++level, firstWhole /= 2, lastWhole /= 2, count *= 2) {
        if (firstWhole % 2 == 1) {
            const Spread& s = spreads_[level][firstWhole++];
            m.add({count, s.sum, s.squares});
        }
        if (lastWhole % 2 == 1) {
            const Spread& s = spreads_[level][--lastWhole];
            m.add({count, s.sum, s.squares});
        }
    }
    return m;
}

std::int32_t SampleHistory::at(std::size_t index) const {
    const Chunk& chunk = chunks_[index / kChunkSize];
    const std::size_t i = index % kChunkSize;
    return chunk.narrow ? chunk.narrow[i] : chunk.wide[i];
}

namespace {

template <typename Sample>
SampleHistory::Extent scanSamples(const Sample* samples, std::size_t n) {
    // In locals, not the struct's members, so that the compiler can vectorise the loop.
    Sample lo = samples[0], hi = samples[0];
    for (std::size_t i = 1; i < n; ++i) {
        lo = std::min(lo, samples[i]);
        hi = std::max(hi, samples[i]);
    }
    return {lo, hi};
}

}  // namespace

SampleHistory::Extent SampleHistory::scan(std::size_t begin, std::size_t end) const {
    const Chunk& chunk = chunks_[begin / kChunkSize];
    const std::size_t first = begin % kChunkSize;
    return chunk.narrow ? scanSamples(chunk.narrow.get() + first, end - begin)
                        : scanSamples(chunk.wide.get() + first, end - begin);
}

void SampleHistory::takeBlocks(std::size_t begin, std::size_t end, Extent& e) const {
    for (std::size_t level = 0; begin < end; ++level, begin /= 2, end /= 2) {
        if (begin % 2 == 1) take(e, levels_[level][begin++]);
        if (end % 2 == 1) take(e, levels_[level][--end]);
    }
}

SampleHistory::Extent SampleHistory::extent(std::size_t begin, std::size_t end) const {
    const std::size_t firstWhole = (begin + kBlockSize - 1) / kBlockSize;
    const std::size_t lastWhole = end / kBlockSize;
    if (firstWhole >= lastWhole) {
        // Within one block, or across one block edge: samples only.
        const std::size_t edge = std::min(end, (begin / kBlockSize + 1) * kBlockSize);
        Extent e = scan(begin, edge);
        if (edge < end) take(e, scan(edge, end));
        return e;
    }
    Extent e{std::numeric_limits<std::int32_t>::max(), std::numeric_limits<std::int32_t>::min()};
    takeBlocks(firstWhole, lastWhole, e);
    if (begin < firstWhole * kBlockSize) take(e, scan(begin, firstWhole * kBlockSize));
    if (end > lastWhole * kBlockSize) take(e, scan(lastWhole * kBlockSize, end));
    return e;
}

SampleHistory::Bin SampleHistory::sampleBin(std::size_t index) const {
    const std::int32_t v = at(index);
    return {static_cast<double>(index), {v, v}};
}

bool SampleHistory::isBinned(double lower, double upper, int columns) {
    return columns > 0 && (upper - lower) / columns > 1;
}

std::vector<SampleHistory::Bin> SampleHistory::bins(double lower, double upper, int columns) const {
    std::vector<Bin> out;
    BinState fresh;
    bins(out, fresh, lower, upper, columns);
    return out;
}

void SampleHistory::bins(std::vector<Bin>& out, BinState& state, double lower, double upper,
                         int columns, std::size_t length) const {
    // Emptied until out is complete, so that a failure part way makes the next bins anew.
    const BinState previous = std::exchange(state, BinState{});
    BinState made;  // how these bins are made; stays empty for one without samples
    const std::size_t samples = std::min(length, size_);
    if (samples == 0 || columns <= 0 || !(upper > lower)) {
        out.clear();
        return;
    }
    const double last = static_cast<double>(samples - 1);
    const double from = std::clamp(std::ceil(lower), 0.0, last + 1);
    const double to = std::clamp(std::floor(upper), -1.0, last);
    made.leading = from >= 1 && from - 1 <= last;
    made.trailing = to + 1 <= last && to + 1 >= 0;
    if (from <= to) {
        made.begin = static_cast<std::size_t>(from);
        made.stop = static_cast<std::size_t>(to) + 1;
        made.bin = 0;
        if (isBinned(lower, upper, columns)) {
            const double perColumn = (upper - lower) / columns;
            made.bin = 1;
            while (static_cast<double>(made.bin * 2) <= perColumn) made.bin *= 2;
        }
    }
    if (!keepBins(out, previous, made)) {
        out.clear();
        if (made.leading) out.push_back(sampleBin(static_cast<std::size_t>(from - 1)));
        appendBins(out, made.begin, made.begin, made.stop, made.bin);
    }
    if (made.trailing) out.push_back(sampleBin(static_cast<std::size_t>(to + 1)));
    state = made;
}

bool SampleHistory::keepBins(std::vector<Bin>& out, const BinState& previous,
                             const BinState& made) const {
    // Bins are aligned to their size (single samples to 1), so a range that has
    // only moved on, by the history growing (continuous mode) or by the window
    // following the newest samples, shares every whole bin with the one before
    // but its ends: those are kept, moved to the front, and the rest made anew.
    if (made.stop <= made.begin || previous.stop <= previous.begin || previous.bin != made.bin ||
        previous.leading != made.leading || made.begin < previous.begin ||
        made.stop < previous.stop)
        return false;
    const std::size_t unit = std::max<std::size_t>(made.bin, 1);
    const std::size_t lead = made.leading ? 1 : 0;
    const std::size_t firstBefore = previous.begin / unit;
    if (out.size() !=
        lead + (previous.stop - 1) / unit - firstBefore + 1 + (previous.trailing ? 1 : 0))
        return false;
    // The bins whole in both ranges: from the first that starts within the new
    // range to the last that ended within the old one.
    const std::size_t keptFrom = (made.begin + unit - 1) / unit, keptTo = previous.stop / unit;
    if (keptFrom >= keptTo) return false;
    const std::size_t partFirst =
        made.begin < keptFrom * unit ? 1 : 0;  // the new first bin is short
    const auto kept = static_cast<std::ptrdiff_t>(lead + keptFrom - firstBefore);
    const auto into = static_cast<std::ptrdiff_t>(lead + partFirst);
    std::move(out.begin() + kept,
              out.begin() + kept + static_cast<std::ptrdiff_t>(keptTo - keptFrom),
              out.begin() + into);
    out.resize(lead + partFirst + (keptTo - keptFrom));
    if (made.leading) out.front() = sampleBin(made.begin - 1);
    if (partFirst)
        out[lead] = binOf(made.begin, made.begin, std::min(made.stop, keptFrom * unit), made.bin);
    appendBins(out, keptTo * unit, made.begin, made.stop, made.bin);
    return true;
}

SampleHistory::Bin SampleHistory::binOf(std::size_t first, std::size_t begin, std::size_t stop,
                                        std::size_t bin) const {
    // A bin of whole blocks is one summary of the level of its size.
    const std::size_t b = std::max(begin, first), e = std::min(stop, first + bin);
    Extent span;
    if (e - b == 1) {
        span = {at(b), at(b)};
    } else if (bin >= kBlockSize && b == first && e == first + bin) {
        // bin is a power of two: its level is how many times it doubles a block.
        span = levels_[static_cast<std::size_t>(std::countr_zero(bin / kBlockSize))][first / bin];
    } else {
        span = extent(b, e);
    }
    return {static_cast<double>(b + (e - 1 - b) / 2), span};
}

void SampleHistory::appendBins(std::vector<Bin>& out, std::size_t first, std::size_t begin,
                               std::size_t stop, std::size_t bin) const {
    if (bin == 0) {
        for (std::size_t i = std::max(first, begin); i < stop; ++i) out.push_back(sampleBin(i));
        return;
    }
    // Bins of a power of two samples, aligned to their size: each is one summary
    // (or one short run of samples), and neighbouring bins lie next to each other
    // in memory.
    for (first -= first % bin; first < stop; first += bin)
        out.push_back(binOf(first, begin, stop, bin));
}

std::size_t SampleHistory::bytesUsed() const {
    std::size_t bytes =
        chunks_.capacity() * sizeof(chunks_[0]) + levels_.capacity() * sizeof(levels_[0]);
    for (const auto& level : levels_) bytes += level.capacity() * sizeof(Extent);
    bytes += spreads_.capacity() * sizeof(spreads_[0]);
    for (const auto& level : spreads_) bytes += level.capacity() * sizeof(Spread);
    for (const auto& chunk : chunks_)
        bytes += kChunkSize * (chunk.narrow ? sizeof(std::int16_t) : sizeof(std::int32_t));
    return bytes;
}
