/*
 * Builds calibrations from two points, and applies a profile's calibrations and units to channels.
 */
#include "SensorProfile.h"

std::optional<Calibration> Calibration::fromPoints(double a, double x, double b, double y) {
    if (a == b) return std::nullopt;
    // Points (0, 0) and (1023, 5) give gain 5/1023 and offset 0.
    const double gain = (y - x) / (b - a);
    return Calibration{gain, x - gain * a};
}

double SensorProfile::value(int channel, double reading) const {
    const auto& calibration = channels_.at(channel).calibration;
    return calibration ? calibration->value(reading) : reading;
}

std::optional<std::string> SensorProfile::sharedUnit(unsigned channels) const {
    std::optional<std::string> unit;
    for (int c = 0; c < kSensorChannels; ++c) {
        if (!(channels & (1u << c))) continue;
        const std::string& own = channels_[c].unit;
        // An empty unit, or one unlike an earlier channel's, gives none; with no bit set, unit
        // stays empty.
        if (own.empty() || (unit && *unit != own)) return std::nullopt;
        unit = own;
    }
    return unit;
}
