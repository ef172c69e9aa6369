// A sensor profile: what each channel is called, the unit its value is read in,
// how a reading becomes that value, the decimals it is shown with and the
// colour it is drawn in. An empty profile (the default) leaves every channel as
// the kit names it: its caption, the reading itself, no unit.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "SensorChannels.h"

// value = gain × reading + offset.
struct Calibration {
    double gain = 1;
    double offset = 0;

    // The line through (a, x) and (b, y); none when a and b are the same reading.
    static std::optional<Calibration> fromPoints(double a, double x, double b, double y);
    double value(double reading) const { return gain * reading + offset; }
    bool operator==(const Calibration&) const = default;
};

struct ChannelProfile {
    std::string name;                        // empty: the channel's own caption
    std::string unit;                        // empty: none
    std::optional<Calibration> calibration;  // none: the reading itself
    int decimals = 0;
    std::optional<std::uint32_t> colour;  // 0xRRGGBB; none: the chart's own
    bool operator==(const ChannelProfile&) const = default;
};

class SensorProfile {
  public:
    static constexpr std::size_t kMaxNameLength = 40;

    // channel must be 0 .. kSensorChannels - 1.
    const ChannelProfile& channel(int channel) const { return channels_.at(channel); }
    ChannelProfile& channel(int channel) { return channels_.at(channel); }
    bool isEmpty() const { return *this == SensorProfile(); }
    bool isCalibrated(int channel) const { return channels_.at(channel).calibration.has_value(); }
    // The channel's value for a reading: calibrated where the profile says so,
    // the reading itself otherwise.
    double value(int channel, double reading) const;
    // The unit every channel whose bit is set in `channels` shares, when they
    // all have the same non-empty one and at least one bit is set.
    std::optional<std::string> sharedUnit(unsigned channels) const;
    bool operator==(const SensorProfile&) const = default;

  private:
    std::array<ChannelProfile, kSensorChannels> channels_;
};
