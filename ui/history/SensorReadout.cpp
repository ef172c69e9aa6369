/*
 * Finds the sample nearest an X, with channel 0's time and the chosen channels' readings there,
 * each channel taken as cut to a length.
 */
#include "SensorReadout.h"

#include <algorithm>
#include <cmath>

std::optional<SensorReadout> readoutAt(const SensorHistory& record, double x,
                                       const std::array<bool, kSensorChannels>& channels) {
    std::array<std::size_t, kSensorChannels> lengths{};
    for (int c = 0; c < kSensorChannels; ++c) lengths[c] = record.history(c).size();
    return readoutAt(record, x, channels, lengths);
}

std::optional<SensorReadout> readoutAt(const SensorHistory& record, double x,
                                       const std::array<bool, kSensorChannels>& channels,
                                       const std::array<std::size_t, kSensorChannels>& lengths) {
    std::size_t rows = 0;
    for (int c = 0; c < kSensorChannels; ++c)
        rows = std::max(rows, std::min(lengths[c], record.history(c).size()));
    // The negated test also rejects NaN; with 3 rows, x from -0.5 to 2.5 passes.
    if (!(x >= -0.5) || rows == 0 || x > static_cast<double>(rows - 1) + 0.5) return {};
    SensorReadout r;
    // Negative x rounds from 0; with 3 rows, x of 2.5 rounds to 3 and is clamped to 2.
    r.sample = std::min(static_cast<std::size_t>(std::llround(std::max(x, 0.0))), rows - 1);
    // The time is given only where channel 0 holds the sample within its length.
    if (r.sample < std::min(lengths[0], record.times().size())) r.ms = record.times().at(r.sample);
    for (int c = 0; c < kSensorChannels; ++c) {
        const SampleHistory& h = record.history(c);
        if (channels[c] && r.sample < std::min(lengths[c], h.size()))
            r.readings.push_back({c, h.at(r.sample)});
    }
    return r;
}
