/*
 * Keeps each time as a 16-bit offset in chunks of 4096, with a base per run that a binary search
 * finds on read.
 */
#include "SampleTimes.h"

#include <algorithm>
#include <iterator>
#include <limits>

void SampleTimes::append(std::uint64_t ms) {
    constexpr std::uint64_t kLargest = std::numeric_limits<std::uint16_t>::max();
    // With base 1000, a time of 66535 still fits, while 66536 opens a run based on itself, at
    // offset 0.
    if (bases_.empty() || ms < bases_.back().ms || ms - bases_.back().ms > kLargest)
        bases_.push_back({size_, ms});
    if (size_ % kChunkSize == 0) chunks_.push_back(std::make_unique<std::uint16_t[]>(kChunkSize));
    chunks_.back()[size_ % kChunkSize] = static_cast<std::uint16_t>(ms - bases_.back().ms);
    ++size_;
}

std::uint64_t SampleTimes::at(std::size_t sample) const {
    // The last run that starts at or before the sample.
    const auto after = std::upper_bound(bases_.begin(), bases_.end(), sample,
                                        [](std::size_t s, const Base& b) { return s < b.first; });
    return std::prev(after)->ms + chunks_[sample / kChunkSize][sample % kChunkSize];
}

// Counts whole chunks, even a part-filled last one, and the vectors' capacities rather than their
// sizes.
std::size_t SampleTimes::bytesUsed() const {
    return chunks_.size() * kChunkSize * sizeof(std::uint16_t) +
           chunks_.capacity() * sizeof(chunks_[0]) + bases_.capacity() * sizeof(Base);
}
