// Everything the sensor chart has stored: the readings of each channel's
// samples as the kit gave them, and the time of each poll. The chart draws every channel's k-th
// sample at X = k, so a sample number names one row across the channels; its
// time is the moment channel 0 got that sample.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "SampleHistory.h"
#include "SampleTimes.h"
#include "SensorChannels.h"

class SensorHistory {
  public:
    // channel must be 0 .. kSensorChannels - 1. The time is kept for channel 0,
    // which gets its sample first in every poll that delivers values.
    void append(int channel, std::int32_t reading, std::uint64_t ms);

    const SampleHistory& history(int channel) const { return histories_[channel]; }
    const SampleTimes& times() const { return times_; }
    // Sample numbers in use: that of the longest series.
    std::size_t rows() const;

  private:
    std::array<SampleHistory, kSensorChannels> histories_;
    SampleTimes times_;
};
