// What the chart's cursor shows: the readings at the sample nearest to an X,
// as the kit sent them, found by index and never by a search of the history.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "SensorHistory.h"

struct SensorReadout {
    struct Reading {
        int channel;
        std::int32_t value;  // as the kit sent it: 0 or 1 on a digital channel
    };
    std::size_t sample = 0;
    std::optional<std::uint64_t> ms;  // when channel 0 got the sample
    std::vector<Reading> readings;    // the channels asked for that hold the sample
};

// The readout at the sample nearest x, or nothing when no sample lies within
// half a sample of x.
[[nodiscard]] std::optional<SensorReadout> readoutAt(
    const SensorHistory& record, double x, const std::array<bool, kSensorChannels>& channels);
// The same as if each channel held only its first lengths[channel] samples.
[[nodiscard]] std::optional<SensorReadout> readoutAt(
    const SensorHistory& record, double x, const std::array<bool, kSensorChannels>& channels,
    const std::array<std::size_t, kSensorChannels>& lengths);
