/*
 * Appends readings per channel; channel 0 also keeps the time and notes gaps.
 */
#include "SensorHistory.h"

#include <algorithm>

void SensorHistory::append(int channel, std::int32_t reading, std::uint64_t ms) {
    histories_[channel].append(reading);
    if (channel != 0) return;
    // ms > lastMs_ keeps the unsigned difference from wrapping.
    if (times_.size() > 0 && ms > lastMs_ && ms - lastMs_ > kGapMs) gaps_.push_back(times_.size());
    times_.append(ms);
    lastMs_ = ms;
}

std::size_t SensorHistory::rows() const {
    std::size_t rows = 0;
    for (const auto& h : histories_) rows = std::max(rows, h.size());
    return rows;
}
