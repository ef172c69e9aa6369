// A profile's calibration and its shared unit, worked out by hand.
#include <gtest/gtest.h>

#include <cmath>

#include "SensorProfile.h"

namespace {

// Each case gives two calibration points, reading a to value x and reading b to value y, then a
// third reading and the value the line through both points must give it.
struct PointsCase {
    const char* name;
    double a, x, b, y;
    double reading, expected;
};

class CalibrationFromPoints : public testing::TestWithParam<PointsCase> {};

TEST_P(CalibrationFromPoints, GivesTheLineThroughBoth) {
    const PointsCase& c = GetParam();
    const auto calibration = Calibration::fromPoints(c.a, c.x, c.b, c.y);
    ASSERT_TRUE(calibration);
    EXPECT_NEAR(calibration->value(c.a), c.x, 1e-9);
    EXPECT_NEAR(calibration->value(c.b), c.y, 1e-9);
    EXPECT_NEAR(calibration->value(c.reading), c.expected, 1e-9);
}

// For example, celsius has slope 165/1023, so reading 512 gives -40 + 165*512/1023; negativeSlope
// has slope -40/800 = -0.05, so reading 0 gives 50 + 0.05*100 = 55.
INSTANTIATE_TEST_SUITE_P(
    Table, CalibrationFromPoints,
    testing::Values(PointsCase{"celsius", 0, -40, 1023, 125, 512, -40 + 165.0 * 512 / 1023},
                    PointsCase{"negativeSlope", 100, 50, 900, 10, 0, 55},
                    PointsCase{"pointsGivenBackwards", 900, 10, 100, 50, 1023, 10 - 123.0 / 20},
                    PointsCase{"beyondTheRange", 0, 0, 1023, 5, 2046, 10},
                    PointsCase{"sameValueFlat", 0, 3, 1023, 3, 700, 3}),
    [](const auto& info) { return std::string(info.param.name); });

// Two points with the same reading define no line, so fromPoints yields nothing, even when the
// values match too.
TEST(Calibration, SameReadingTwiceHasNoLine) {
    EXPECT_FALSE(Calibration::fromPoints(512, 1, 512, 2));
    EXPECT_FALSE(Calibration::fromPoints(0, 0, 0, 0));
}

TEST(SensorProfile, ValueIsTheReadingWithoutCalibration) {
    SensorProfile profile;
    EXPECT_TRUE(profile.isEmpty());
    profile.channel(2).calibration = Calibration{0.5, -10};
    EXPECT_FALSE(profile.isEmpty());
    EXPECT_EQ(profile.value(1, 1023), 1023);
    // 0.5 * 1023 - 10 = 501.5, while uncalibrated channel 1 passes its reading through unchanged.
    EXPECT_EQ(profile.value(2, 1023), 501.5);
    EXPECT_TRUE(profile.isCalibrated(2));
    EXPECT_FALSE(profile.isCalibrated(1));
    EXPECT_THROW(profile.value(8, 0), std::out_of_range);
}

TEST(SensorProfile, SharedUnitOnlyWhereEveryChannelHasTheSame) {
    SensorProfile profile;
    profile.channel(0).unit = "°C";
    profile.channel(1).unit = "°C";
    profile.channel(2).unit = "lx";
    // The argument is a mask with bit n for channel n: 0b011 shows channels 0 and 1, both °C.
    EXPECT_EQ(profile.sharedUnit(0b011), "°C");
    EXPECT_EQ(profile.sharedUnit(0b001), "°C");
    EXPECT_FALSE(profile.sharedUnit(0b111));   // two units
    // 0b1001 shows channels 0 and 3, and channel 3 has no unit.
    EXPECT_FALSE(profile.sharedUnit(0b1001));  // channel 3 has none
    EXPECT_FALSE(profile.sharedUnit(0));       // nothing shown
}

}  // namespace
