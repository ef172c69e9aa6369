/*
 * nextReadings advances a poll counter on each call and builds the raw values for the chosen
 * shape. Digital channels are then reduced to 0 or 1 by whether the value reaches 512. The
 * generator is seeded at construction, so the same shape and seed repeat the same sequence.
 * plotted is static and maps finished readings through plottedValue channel by channel.
 */
#include "ShapeSource.h"

#include <algorithm>
#include <cmath>
#include <numbers>

const char* shapeName(Shape shape) {
    switch (shape) {
        case Shape::VirtualKit:
            return "virtual kit";
        case Shape::RandomWalk:
            return "random walk";
        case Shape::Noise:
            return "noise";
        case Shape::SlowSine:
            return "slow sine";
        case Shape::Waves:
            return "waves";
    }
    return "?";
}

ShapeSource::ShapeSource(Shape shape, unsigned seed) : shape_(shape), random_(seed) {
    // Every channel's walk starts at mid-scale and keeps its value from one call to the next.
    walk_.fill(512);
}

ShapeSource::Readings ShapeSource::nextReadings() {
    std::array<std::int32_t, kSensorChannels> values{};
    // Post-increment, so the first poll uses i = 0.
    const double i = static_cast<double>(index_++);
    switch (shape_) {
        case Shape::VirtualKit:
            // Returned directly, so the kit's own digital values skip the thresholding below.
            return board_.readings(i * kPollSeconds);
        case Shape::RandomWalk:
            // Steps of -3 to +3 from random_() % 7 - 3, held within 0 to 1023.
            for (auto& w : walk_) w = std::clamp<std::int32_t>(w + int(random_() % 7) - 3, 0, 1023);
            values = walk_;
            break;
        case Shape::Noise:
            for (auto& v : values) v = static_cast<std::int32_t>(random_() % 1024);
            break;
        // Values stay within 112 to 912, so no clamp is needed.
        case Shape::SlowSine:
            // One period in five minutes of polls, each channel a little further on.
            for (int c = 0; c < kSensorChannels; ++c)
                values[static_cast<std::size_t>(c)] = static_cast<std::int32_t>(
                    std::lround(512 + 400 * std::sin(2 * std::numbers::pi * (i + 700 * c) / 6000)));
            break;
        case Shape::Waves:
            // Periods of 2 to 5.5 seconds of polls, a channel each, and up to 40 of noise.
            for (int c = 0; c < kSensorChannels; ++c)
                values[static_cast<std::size_t>(c)] = std::clamp<std::int32_t>(
                    static_cast<std::int32_t>(std::lround(
                        512 + 350 * std::sin(2 * std::numbers::pi * i / (40 + 10 * c)))) +
                        static_cast<std::int32_t>(random_() % 81) - 40,
                    0, 1023);
            break;
    }
    Readings readings{};
    // A digital channel reads 1 from 512 up: a walk value of 600 gives 1, and 511 gives 0.
    for (int c = 0; c < kSensorChannels; ++c) {
        const std::int32_t v = values[static_cast<std::size_t>(c)];
        readings[static_cast<std::size_t>(c)] =
            static_cast<std::uint16_t>(isDigitalChannel(c) ? (v >= 512 ? 1 : 0) : v);
    }
    return readings;
}

ShapeSource::Plotted ShapeSource::plotted(const Readings& readings) {
    Plotted values{};
    for (int c = 0; c < kSensorChannels; ++c) {
        values[static_cast<std::size_t>(c)] =
            plottedValue(c, readings[static_cast<std::size_t>(c)]);
    }
    return values;
}
