// Everything the sensor chart has stored: the readings of each channel's
// samples as the kit gave them, and the time of each poll. The chart draws every channel's k-th
// sample at X = k, so a sample number names one row across the channels; its
// time is the moment channel 0 got that sample.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "Markers.h"
#include "SampleHistory.h"
#include "SampleTimes.h"
#include "SensorChannels.h"

class SensorHistory {
  public:
    // Polls come 50 ms apart: a sample of channel 0 taken more than three poll
    // intervals after the one before follows a stretch without polls, a gap.
    static constexpr std::uint64_t kGapMs = 150;

    // channel must be 0 .. kSensorChannels - 1. The time is kept for channel 0,
    // which gets its sample first in every poll that delivers values.
    void append(int channel, std::int32_t reading, std::uint64_t ms);

    const SampleHistory& history(int channel) const { return histories_[channel]; }
    const SampleTimes& times() const { return times_; }
    // Sample numbers in use: that of the longest series.
    std::size_t rows() const;
    // In ascending order, each sample k of channel 0 whose time lies more than
    // kGapMs after that of sample k - 1: the polls stopped between the two.
    // Kept as the samples come, for a recording read back as for the live chart.
    const std::vector<std::size_t>& gaps() const { return gaps_; }
    // The user's markers on these samples, by their history index.
    Markers& markers() { return markers_; }
    const Markers& markers() const { return markers_; }

  private:
    std::array<SampleHistory, kSensorChannels> histories_;
    SampleTimes times_;
    std::vector<std::size_t> gaps_;
    Markers markers_;
    std::uint64_t lastMs_ = 0;  // the time of channel 0's newest sample
};
