// What the two measuring cursors and the statistics show: for each channel
// asked for, its value at cursor A and at cursor B, B - A and the slope between
// them per second of the polls' times, and the statistics of its samples
// between the cursors when both are set, or else over the samples in view;
// for the pair, the samples and the time from A to B. Values are in the
// profile's calibration where it has one, readings otherwise.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "RangeStatistics.h"
#include "SensorChannels.h"
#include "SensorHistory.h"
#include "SensorProfile.h"

struct ChannelMeasurement {
    int channel = 0;
    std::optional<double> atA, atB;    // none where the channel holds no such sample
    std::optional<double> difference;  // B - A
    std::optional<double> slope;       // (B - A) per second; none without a time between them
    RangeStatistics statistics;
};

struct Measurement {
    // The cursors' samples, as the history numbers them.
    std::optional<std::size_t> a, b;
    std::optional<std::uint64_t> msA, msB;     // the polls' times at the cursors
    std::optional<std::int64_t> deltaSamples;  // B - A, with both set
    std::optional<double> deltaSeconds;        // B - A in seconds, with both times known
    bool betweenCursors = false;               // the statistics' range: A to B, or the view
    std::size_t from = 0, to = 0;              // that range's samples, from .. to-1
    std::vector<ChannelMeasurement> channels;  // those asked for, in order

    // 1/Δt in hertz; none without a time between the cursors.
    std::optional<double> frequency() const;
};

struct MeasurementRequest {
    std::optional<std::size_t> a, b;
    // The view's X range, in the history's sample numbers.
    double lower = 0, upper = 0;
    std::array<bool, kSensorChannels> channels{};
    // Each channel taken as holding only its first lengths[c] samples (a paused chart).
    std::array<std::size_t, kSensorChannels> lengths{};
};

[[nodiscard]] Measurement measure(const SensorHistory& record, const SensorProfile& profile,
                                  const MeasurementRequest& request);
