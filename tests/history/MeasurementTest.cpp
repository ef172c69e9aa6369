// The measuring cursors' values and the statistics of a range: on a small
// fixture worked out by hand, and against a brute-force computation over a
// million samples of a random walk for many ranges.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "Measurement.h"
#include "RangeStatistics.h"
#include "SampleHistory.h"
#include "SensorHistory.h"

namespace {

// Channel 0: 10, 20, 30, 40, 50 polled at 0, 50, 100, 150 and 250 ms; channel 3
// (digital): 0, 1, 1, 0, 1; channel 5 has only the first three samples.
SensorHistory smallFixture() {
    // Only channel 0 passes the poll times, and the cursor checks rely on them: samples 1 and 4
    // are 250 − 50 = 200 ms apart. Channel 5 holds 7, 5 and 3.
    SensorHistory h;
    const std::uint64_t ms[] = {0, 50, 100, 150, 250};
    const std::int32_t digital[] = {0, 1, 1, 0, 1};
    for (int k = 0; k < 5; ++k) {
        h.append(0, 10 * (k + 1), ms[k]);
        h.append(3, digital[k], 0);
        if (k < 3) h.append(5, 7 - 2 * k, 0);
    }
    return h;
}

MeasurementRequest request(std::optional<std::size_t> a, std::optional<std::size_t> b,
                           double lower = -10, double upper = 100) {
    // The view bounds are sample positions, and the default of −10 to 100 covers all five samples.
    MeasurementRequest r;
    r.a = a;
    r.b = b;
    r.lower = lower;
    r.upper = upper;
    // Channels 0, 3 and 5 are measured.
    r.channels = {true, false, false, true, false, true, false, false};
    // Lengths of 1000 exceed the fixture's five samples, so no channel is held short; the
    // paused-chart test lowers them to three.
    r.lengths.fill(1000);
    return r;
}

// A channel missing from the measurement throws, and that fails the calling test.
const ChannelMeasurement& channel(const Measurement& m, int c) {
    for (const auto& cm : m.channels)
        if (cm.channel == c) return cm;
    throw std::out_of_range("channel not measured");
}

TEST(MeasurementByHand, CursorsGiveValuesDifferenceSlopeAndThePairsTime) {
    const Measurement m = measure(smallFixture(), {}, request(1, 4));
    ASSERT_EQ(m.channels.size(), 3u);
    const auto& c0 = channel(m, 0);
    EXPECT_EQ(c0.atA, 20);
    EXPECT_EQ(c0.atB, 50);
    EXPECT_EQ(c0.difference, 30);
    ASSERT_TRUE(c0.slope);
    EXPECT_DOUBLE_EQ(*c0.slope, 150);  // 30 over 0.2 s
    EXPECT_EQ(m.deltaSamples, 3);
    ASSERT_TRUE(m.deltaSeconds);
    EXPECT_DOUBLE_EQ(*m.deltaSeconds, 0.2);
    EXPECT_DOUBLE_EQ(*m.frequency(), 5);
    // The digital channel in readings, as the kit gave them.
    EXPECT_EQ(channel(m, 3).atA, 1);
    EXPECT_EQ(channel(m, 3).difference, 0);
    // Channel 5 holds no sample 4: a value at A only, and no difference.
    EXPECT_EQ(channel(m, 5).atA, 5);
    EXPECT_FALSE(channel(m, 5).atB);
    EXPECT_FALSE(channel(m, 5).difference);
    EXPECT_FALSE(channel(m, 5).slope);
}

TEST(MeasurementByHand, BFirstGivesNegativeDeltasAndTheSameRange) {
    // With B before A, the difference and the time are both negative, −30 over −0.2 s, so the
    // slope keeps its sign. The range is still samples 1 to 4, from 1 up to but not including 5.
    const Measurement m = measure(smallFixture(), {}, request(4, 1));
    EXPECT_EQ(m.deltaSamples, -3);
    EXPECT_DOUBLE_EQ(*m.deltaSeconds, -0.2);
    EXPECT_EQ(channel(m, 0).difference, -30);
    EXPECT_DOUBLE_EQ(*channel(m, 0).slope, 150);
    EXPECT_TRUE(m.betweenCursors);
    EXPECT_EQ(m.from, 1u);
    EXPECT_EQ(m.to, 5u);
}

TEST(MeasurementByHand, StatisticsBetweenTheCursorsIncludeBoth) {
    // Channel 0's deviation is the population one: squares of 225 + 25 + 25 + 225 = 500 over 4
    // give 125. Channel 3's 1, 1, 0, 1 give a mean of 0.75 and a variance of (3 × 0.0625 + 0.5625)
    // / 4 = 0.1875.
    const Measurement m = measure(smallFixture(), {}, request(1, 4));
    const RangeStatistics& s = channel(m, 0).statistics;  // 20, 30, 40, 50
    EXPECT_EQ(s.count, 4u);
    EXPECT_EQ(s.minimum, 20);
    EXPECT_EQ(s.maximum, 50);
    EXPECT_DOUBLE_EQ(s.mean, 35);
    EXPECT_DOUBLE_EQ(s.deviation, std::sqrt(125.0));
    EXPECT_EQ(s.peakToPeak, 30);
    const RangeStatistics& d = channel(m, 3).statistics;  // 1, 1, 0, 1
    EXPECT_DOUBLE_EQ(d.mean, 0.75);
    EXPECT_DOUBLE_EQ(d.deviation, std::sqrt(0.1875));
    EXPECT_EQ(channel(m, 5).statistics.count, 2u);  // 5, 3: all it holds from A on
}

// With both cursors set, the statistics span the cursors; otherwise they take the samples whose
// positions lie within lower and upper.
struct ViewCase {
    const char* name;
    std::optional<std::size_t> a, b;
    double lower, upper;
    std::size_t count;  // channel 0's samples in the statistics
    double mean;
};

// The case's name in the test's name, rather than its bytes.
void PrintTo(const ViewCase& c, std::ostream* out) {
    *out << c.name;
}

class MeasurementView : public testing::TestWithParam<ViewCase> {};

TEST_P(MeasurementView, TakesTheSamplesShownUnlessBothCursorsAreSet) {
    const ViewCase& c = GetParam();
    const Measurement m = measure(smallFixture(), {}, request(c.a, c.b, c.lower, c.upper));
    const RangeStatistics& s = channel(m, 0).statistics;
    EXPECT_EQ(s.count, c.count);
    if (c.count) {
        EXPECT_DOUBLE_EQ(s.mean, c.mean);
    }
    EXPECT_EQ(m.betweenCursors, c.a && c.b);
}

// A view of 0.4 to 3.6 takes samples 1 to 3 (20, 30 and 40), mean 30. A alone at 2 with a view of
// 3 to 4 takes 40 and 50, mean 45. Cursors 0 and 1 outside a 3 to 4 view still take 10 and 20,
// mean 15.
INSTANTIATE_TEST_SUITE_P(
    Table, MeasurementView,
    testing::Values(ViewCase{"noCursorWholeView", {}, {}, 0, 35, 5, 30},
                    ViewCase{"partSamplesAtTheEdgesLeftOut", {}, {}, 0.4, 3.6, 3, 30},
                    ViewCase{"edgesOnSamplesTakeThem", {}, {}, 1, 3, 3, 30},
                    ViewCase{"aloneAIsNotARange", 2, {}, 3, 4, 2, 45},
                    ViewCase{"aloneB", {}, 0, -5, 0.2, 1, 10},
                    ViewCase{"viewLeftOfTheSamples", {}, {}, -20, -1, 0, 0},
                    ViewCase{"viewRightOfTheSamples", {}, {}, 4.5, 90, 0, 0},
                    ViewCase{"bothCursorsOnOneSample", 2, 2, 0, 35, 1, 30},
                    ViewCase{"bothCursorsOutsideTheView", 0, 1, 3, 4, 2, 15}),
    [](const auto& info) { return std::string(info.param.name); });

// With channels held at three samples, cursor B at 4 lies past what is drawn and gives neither a
// value nor a time. The statistics take 10, 20 and 30, mean 20.
TEST(MeasurementByHand, APausedChartMeasuresOnlyWhatItDraws) {
    MeasurementRequest r = request({}, 4);
    r.lengths.fill(3);  // held at three samples
    const Measurement m = measure(smallFixture(), {}, r);
    EXPECT_FALSE(channel(m, 0).atB);
    EXPECT_FALSE(m.msB);
    EXPECT_EQ(channel(m, 0).statistics.count, 3u);
    EXPECT_DOUBLE_EQ(channel(m, 0).statistics.mean, 20);
}

struct CalibrationCase {
    const char* name;
    double gain, offset;
    double atA, atB, slope, minimum, maximum, mean, deviation, peakToPeak;
};

void PrintTo(const CalibrationCase& c, std::ostream* out) {
    *out << c.name;
}

class MeasurementCalibrated : public testing::TestWithParam<CalibrationCase> {};

// Values at the cursors, the minimum, the maximum and the mean map through gain × reading +
// offset. The slope scales by the gain, while the deviation and the peak-to-peak scale by its
// size.
TEST_P(MeasurementCalibrated, MapsEveryFigureThroughTheLine) {
    const CalibrationCase& c = GetParam();
    SensorProfile profile;
    profile.channel(0).calibration = Calibration{c.gain, c.offset};
    const Measurement m = measure(smallFixture(), profile, request(1, 4));
    const auto& c0 = channel(m, 0);
    EXPECT_DOUBLE_EQ(*c0.atA, c.atA);
    EXPECT_DOUBLE_EQ(*c0.atB, c.atB);
    EXPECT_DOUBLE_EQ(*c0.difference, c.atB - c.atA);
    EXPECT_DOUBLE_EQ(*c0.slope, c.slope);
    const RangeStatistics& s = c0.statistics;
    EXPECT_DOUBLE_EQ(s.minimum, c.minimum);
    EXPECT_DOUBLE_EQ(s.maximum, c.maximum);
    EXPECT_DOUBLE_EQ(s.mean, c.mean);
    EXPECT_NEAR(s.deviation, c.deviation, 1e-12);
    EXPECT_DOUBLE_EQ(s.peakToPeak, c.peakToPeak);
    EXPECT_EQ(s.count, 4u);
    // An uncalibrated channel keeps its readings.
    EXPECT_EQ(channel(m, 5).atA, 5);
}

// In gainAndOffset, 0.5 × 20 − 3 = 7, 0.5 × 50 − 3 = 22, the slope is 0.5 × 150 = 75 and the mean
// is 0.5 × 35 − 3 = 14.5. With a gain of −2, the highest reading 50 maps to the lowest value 0, so
// minimum and maximum trade places.
INSTANTIATE_TEST_SUITE_P(Table, MeasurementCalibrated,
                         testing::Values(
                             // readings at A 20, at B 50; between them 20, 30, 40, 50.
                             CalibrationCase{"gainAndOffset", 0.5, -3, 7, 22, 75, 7, 22, 14.5,
                                             std::sqrt(125.0) / 2, 15},
                             CalibrationCase{"negativeGainSwapsMinAndMax", -2, 100, 60, 0, -300, 0,
                                             60, 30, 2 * std::sqrt(125.0), 60},
                             CalibrationCase{"offsetOnlyLeavesTheSpread", 1, 273.15, 293.15, 323.15,
                                             150, 293.15, 323.15, 308.15, std::sqrt(125.0), 30}),
                         [](const auto& info) { return std::string(info.param.name); });

// A random walk over the kit's whole 16-bit scale, so that chunks of narrow and
// of wide samples both occur.
std::vector<std::int32_t> randomWalk(std::size_t n, unsigned seed) {
    // Steps of −300 to 300 start from 30000 and are clamped to 0 to 65535. The fixed seed makes
    // every run draw the same walk.
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> step(-300, 300);
    std::vector<std::int32_t> v(n);
    std::int32_t x = 30000;
    for (auto& s : v) {
        x = std::clamp(x + step(random), 0, 65535);
        s = x;
    }
    return v;
}

struct Brute {
    std::size_t count;
    double minimum, maximum, mean, deviation;
};

// This needs begin < end. It sums in long double and takes the deviation in a second pass around
// the mean, dividing by the count.
Brute bruteForce(const std::vector<std::int32_t>& v, std::size_t begin, std::size_t end) {
    long double sum = 0;
    std::int32_t lo = v[begin], hi = v[begin];
    for (std::size_t i = begin; i < end; ++i) {
        sum += v[i];
        lo = std::min(lo, v[i]);
        hi = std::max(hi, v[i]);
    }
    const long double mean = sum / static_cast<long double>(end - begin);
    long double squares = 0;
    for (std::size_t i = begin; i < end; ++i) squares += (v[i] - mean) * (v[i] - mean);
    return {end - begin, static_cast<double>(lo), static_cast<double>(hi),
            static_cast<double>(mean),
            static_cast<double>(std::sqrt(squares / static_cast<long double>(end - begin)))};
}

// Count, minimum and maximum must match exactly. The mean and the deviation must fall within 1e-9
// and 1e-7 of the value, taken as absolute bounds when the value is under 1.
void expectSame(const RangeStatistics& s, const Brute& b, std::size_t begin, std::size_t end) {
    ASSERT_EQ(s.count, b.count) << begin << ".." << end;
    ASSERT_EQ(s.minimum, b.minimum) << begin << ".." << end;
    ASSERT_EQ(s.maximum, b.maximum) << begin << ".." << end;
    ASSERT_EQ(s.peakToPeak, b.maximum - b.minimum) << begin << ".." << end;
    ASSERT_NEAR(s.mean, b.mean, 1e-9 * std::max(1.0, std::abs(b.mean))) << begin << ".." << end;
    ASSERT_NEAR(s.deviation, b.deviation, 1e-7 * std::max(1.0, b.deviation))
        << begin << ".." << end;
}

class MillionSamples : public testing::Test {
  protected:
    // The history is built once for the whole suite and shared by its tests, so the million
    // appends happen only once.
    static void SetUpTestSuite() {
        values_ = randomWalk(1000003, 7);  // a last block left part full
        for (const auto v : values_) history_.append(v);
    }
    static inline std::vector<std::int32_t> values_;
    static inline SampleHistory history_;
};

TEST_F(MillionSamples, LongRandomRangesMatchBruteForce) {
    std::mt19937 random(21);
    for (int k = 0; k < 150; ++k) {
        // b falls between a + 1 and the size, so every range holds at least one sample and may run
        // to the end.
        const std::size_t a = random() % values_.size();
        const std::size_t b = a + 1 + random() % (values_.size() - a);
        expectSame(rangeStatistics(history_, a, b), bruteForce(values_, a, b), a, b);
    }
}

TEST_F(MillionSamples, ShortRangesAndBlockEdgesMatchBruteForce) {
    std::mt19937 random(5);
    for (int k = 0; k < 3000; ++k) {
        const std::size_t a = random() % values_.size();
        // These ranges hold 1 to 5000 samples and are cut at the end of the history.
        const std::size_t b = std::min(values_.size(), a + 1 + random() % 5000);
        expectSame(rangeStatistics(history_, a, b), bruteForce(values_, a, b), a, b);
    }
    // On and beside the edges of the summaries' blocks, at every level.
    for (std::size_t edge = 64; edge < values_.size(); edge *= 2)
        for (const std::size_t a : {edge - 1, edge, edge + 1})
            for (const std::size_t b : {2 * edge - 1, 2 * edge, 2 * edge + 1, values_.size()})
                if (a < b && b <= values_.size())
                    expectSame(rangeStatistics(history_, a, b), bruteForce(values_, a, b), a, b);
    // The whole history is taken as one range.
    expectSame(rangeStatistics(history_, 0, values_.size()), bruteForce(values_, 0, values_.size()),
               0, values_.size());
}

TEST_F(MillionSamples, CalibratedStatisticsAreTheReadingsMapped) {
    // With a negative gain, the statistics' minimum comes from the readings' maximum and the other
    // way round, while the deviation and the peak-to-peak scale by 0.01.
    const Calibration line{-0.01, 50};
    std::vector<std::int32_t> part(values_.begin() + 1234, values_.begin() + 567890);
    const RangeStatistics s = calibrated(rangeStatistics(history_, 1234, 567890), line);
    const Brute b = bruteForce(values_, 1234, 567890);
    EXPECT_DOUBLE_EQ(s.minimum, line.value(b.maximum));
    EXPECT_DOUBLE_EQ(s.maximum, line.value(b.minimum));
    EXPECT_NEAR(s.mean, line.value(b.mean), 1e-9);
    EXPECT_NEAR(s.deviation, 0.01 * b.deviation, 1e-9);
    EXPECT_NEAR(s.peakToPeak, 0.01 * (b.maximum - b.minimum), 1e-9);
}

TEST(RangeStatisticsEdges, ConstantReadingsHaveNoSpreadAndEmptyRangesNoCount) {
    SampleHistory h;
    for (int i = 0; i < 5000; ++i) h.append(65535);
    // Constant readings must give a deviation of exactly zero, with no rounding residue.
    const RangeStatistics s = rangeStatistics(h, 3, 4999);
    EXPECT_EQ(s.deviation, 0);
    EXPECT_EQ(s.mean, 65535);
    // An empty range has a count of zero.
    EXPECT_EQ(rangeStatistics(h, 10, 10).count, 0u);
    EXPECT_EQ(rangeStatistics(h, 4999, 9000).count, 1u);  // cut to what it holds
    // A range that starts past the 5000 samples holds nothing.
    EXPECT_EQ(rangeStatistics(h, 6000, 9000).count, 0u);
}

}  // namespace
