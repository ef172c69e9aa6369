// The kit's eight sensor channels, and how a reading is drawn on the chart's
// 0 to 1023 scale: analogue channels as they read, the digital ones (every
// fourth: 3 and 7) with 0 at 100 and 1 at 900. The history keeps the readings;
// only the chart forms the plotted value.
#pragma once

#include <cstdint>

inline constexpr int kSensorChannels = 8;

constexpr bool isDigitalChannel(int channel) {
    return (channel + 1) % 4 == 0;
}

// A reading of up to 16 bits, in 32-bit arithmetic, as the chart draws it.
constexpr std::int32_t plottedValue(int channel, std::int32_t reading) {
    return isDigitalChannel(channel) ? reading * 800 + 100 : reading;
}
