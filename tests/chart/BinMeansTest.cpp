// The means of the chart's bins against the mean of each bin's samples summed
// one by one: over ranges that cut blocks and bins at odd places, and frame
// after frame as the history grows and the range with it, where most means are
// kept from the frame before.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "BinMeans.h"

namespace {

SampleHistory randomWalk(std::size_t n, unsigned seed) {
    SampleHistory h;
    std::mt19937 random(seed);
    std::int32_t v = 500;
    for (std::size_t i = 0; i < n; ++i) {
        v = std::clamp<std::int32_t>(v + static_cast<std::int32_t>(random() % 41) - 20, 0, 1023);
        h.append(v);
    }
    return h;
}

// Each bin's mean, summed sample by sample, with the bins' own samples told apart by the state.
void expectMeans(const SampleHistory& h, const std::vector<SampleHistory::Bin>& bins,
                 const SampleHistory::BinState& state, const std::vector<SampleHistory::Bin>& means,
                 const std::string& where) {
    ASSERT_EQ(means.size(), bins.size()) << where;
    std::size_t covered = 0;
    for (std::size_t k = 0; k < bins.size(); ++k) {
        std::size_t begin = 0, end = 0;
        BinMeans::samplesOf(bins[k].x, state, begin, end);
        ASSERT_LT(begin, end) << where;
        double sum = 0;
        std::int32_t low = h.at(begin), high = low;
        for (std::size_t i = begin; i < end; ++i) {
            sum += h.at(i);
            low = std::min(low, h.at(i));
            high = std::max(high, h.at(i));
        }
        // The bin's samples are those whose extent the bin holds.
        ASSERT_EQ(low, bins[k].extent.min) << where << ", bin " << k;
        ASSERT_EQ(high, bins[k].extent.max) << where << ", bin " << k;
        const auto mean = static_cast<std::int32_t>(std::lround(sum / double(end - begin)));
        ASSERT_EQ(means[k].x, bins[k].x) << where;
        ASSERT_EQ(means[k].extent.min, mean) << where << ", bin " << k;
        ASSERT_EQ(means[k].extent.max, mean) << where << ", bin " << k;
        covered += end - begin;
    }
    // Every sample of the range in one bin, and the one on either side.
    EXPECT_EQ(covered, (state.stop - state.begin) + state.leading + state.trailing) << where;
}

const auto rounded = [](double mean) { return static_cast<std::int32_t>(std::lround(mean)); };

}  // namespace

TEST(BinMeans, EachBinsMeanIsTheMeanOfItsSamples) {
    const SampleHistory h = randomWalk(300007, 5);
    struct Range {
        double lower, upper;
        int columns;
    };
    const Range ranges[] = {
        {0, 300006 * 1.1, 551},       // continuous mode: bins of whole blocks, the last cut short
        {0, 14000, 551},              // bins of 16 samples, within blocks
        {1234.5, 1234.5 + 900, 551},  // bins of one sample, leading and trailing ones
        {777, 777 + 70000, 613},      // bins of 64 from an odd start
        {99999.3, 299999.9, 97},      // bins of 2048 that start and end inside them
        {5, 5 + 2500, 551},           // a window of 2500 samples
    };
    for (const Range& r : ranges) {
        std::vector<SampleHistory::Bin> bins, means;
        SampleHistory::BinState state;
        h.bins(bins, state, r.lower, r.upper, r.columns);
        BinMeans m;
        m.means(h, bins, state, means, rounded);
        expectMeans(h, bins, state, means,
                    "range " + std::to_string(r.lower) + " to " + std::to_string(r.upper));
    }
}

// As continuous mode and a following window redraw after each poll: the bins
// kept from the frame before keep their means, the others are made again.
TEST(BinMeans, MeansFollowAGrowingHistory) {
    const SampleHistory full = randomWalk(40000, 9);
    for (const bool continuous : {true, false}) {
        SampleHistory grown;
        for (std::size_t i = 0; i < 12000; ++i) grown.append(full.at(i));
        std::vector<SampleHistory::Bin> bins, means;
        SampleHistory::BinState state;
        BinMeans m;
        for (std::size_t i = 12000; i < 12000 + 700; ++i) {
            grown.append(full.at(i));
            const double last = static_cast<double>(grown.size() - 1);
            const double lower = continuous ? 0 : last - 2500,
                         upper = continuous ? last * 1.1 : last + 10;
            grown.bins(bins, state, lower, upper, 551);
            m.means(grown, bins, state, means, rounded);
            expectMeans(grown, bins, state, means,
                        std::string(continuous ? "continuous" : "window") + " at " +
                            std::to_string(grown.size()));
            if (HasFatalFailure()) return;
        }
    }
}

// A history replaced by another: nothing of the old one's means is kept.
TEST(BinMeans, ResetForgetsTheOldHistory) {
    const SampleHistory a = randomWalk(20000, 1), b = randomWalk(20000, 2);
    std::vector<SampleHistory::Bin> bins, means;
    SampleHistory::BinState state;
    BinMeans m;
    a.bins(bins, state, 0, 22000, 551);
    m.means(a, bins, state, means, rounded);
    m.reset();
    state = {};
    b.bins(bins, state, 0, 22000, 551);
    m.means(b, bins, state, means, rounded);
    expectMeans(b, bins, state, means, "after reset");
}
