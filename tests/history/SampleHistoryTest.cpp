// The compact history and its bins at screen resolution: the bins show every
// value that the samples of a pixel column take, in that column or one beside it,
// and each bin spans exactly its own samples.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <random>
#include <string>

#include "SampleHistory.h"

namespace {

using Columns = std::map<long, SampleHistory::Extent>;

long columnOf(double x, double lower, double upper, int columns) {
    return static_cast<long>(std::floor((x - lower) / (upper - lower) * columns));
}

void widen(Columns& c, long column, double y) {
    const auto v = static_cast<std::int32_t>(y);
    auto [it, fresh] = c.try_emplace(column, SampleHistory::Extent{v, v});
    if (!fresh) {
        it->second.min = std::min(it->second.min, v);
        it->second.max = std::max(it->second.max, v);
    }
}

// Min and max per pixel column of the visible points, from all samples.
Columns fromSamples(const SampleHistory& h, double lower, double upper, int columns) {
    Columns c;
    for (std::size_t i = 0; i < h.size(); ++i) {
        const double x = static_cast<double>(i);
        if (x >= lower && x <= upper) widen(c, columnOf(x, lower, upper, columns), h.at(i));
    }
    return c;
}

Columns fromBins(const std::vector<SampleHistory::Bin>& bins, double lower, double upper,
                 int columns) {
    Columns c;
    for (const auto& p : bins) {
        if (p.x < lower || p.x > upper) continue;
        widen(c, columnOf(p.x, lower, upper, columns), p.extent.min);
        widen(c, columnOf(p.x, lower, upper, columns), p.extent.max);
    }
    return c;
}

// Each column's span in one lies within the spans of the other in the same
// column and the two beside it.
bool coversNearby(const Columns& one, const Columns& other) {
    for (const auto& [column, e] : one) {
        auto lo = std::numeric_limits<std::int32_t>::max();
        auto hi = std::numeric_limits<std::int32_t>::min();
        for (long near = column - 1; near <= column + 1; ++near) {
            const auto o = other.find(near);
            if (o == other.end()) continue;
            lo = std::min(lo, o->second.min);
            hi = std::max(hi, o->second.max);
        }
        if (e.min < lo || e.max > hi) {
            ADD_FAILURE() << "column " << column << ": " << e.min << ".." << e.max << ", nearby "
                          << lo << ".." << hi;
            return false;
        }
    }
    return true;
}

struct History {
    const char* name;
    std::function<std::int32_t(std::size_t)> value;
};

// Every value the samples of a pixel column take shows in that column or one
// beside it, and nothing shows that no sample nearby has: the bins are a line
// through every sample, at most one column off, which a pen three pixels wide hides.
TEST(SampleHistoryView, EachPixelColumnShowsWhatItsSamplesSpanAtMostOneColumnOff) {
    std::mt19937 random(7);
    std::vector<std::int32_t> noise(300000);
    for (auto& v : noise) v = static_cast<std::int32_t>(random() % 1024);
    const History histories[] = {
        {"ramp", [](std::size_t i) { return static_cast<std::int32_t>(i % 1024); }},
        {"noise", [&noise](std::size_t i) { return noise[i]; }},
        {"single spike", [](std::size_t i) { return i == 123457 ? 1700 : 100; }},
    };
    struct Range {
        double lower, upper;
        int columns;
    };
    const Range ranges[] = {
        {0, 300000 * 1.1, 540},     // continuous mode
        {197490, 200010, 540},      // a window of 2500 samples
        {123000.5, 124000.25, 97},  // odd edges
        {0, 40, 540},               // fewer samples than columns
        {299990, 300010, 300},      // past the newest sample
    };
    for (const auto& history : histories) {
        SampleHistory h;
        for (std::size_t i = 0; i < noise.size(); ++i) h.append(history.value(i));
        for (const auto& r : ranges) {
            const auto bins = h.bins(r.lower, r.upper, r.columns);
            const Columns expected = fromSamples(h, r.lower, r.upper, r.columns);
            const Columns got = fromBins(bins, r.lower, r.upper, r.columns);
            EXPECT_TRUE(coversNearby(expected, got)) << history.name << " loses " << r.lower;
            EXPECT_TRUE(coversNearby(got, expected)) << history.name << " adds " << r.lower;
            // Two bins a column at most; a sample right on the upper edge opens one
            // column more, and one sample lies beyond each edge.
            EXPECT_LE(bins.size(), 2u * (r.columns + 1u) + 2u) << history.name;
            EXPECT_TRUE(std::is_sorted(bins.begin(), bins.end(),
                                       [](auto& a, auto& b) { return a.x < b.x; }));
        }
    }
}

TEST(SampleHistoryView, ReachesOneSampleBeyondEachEdgeSoTheLineLeavesThePlot) {
    SampleHistory h;
    for (int i = 0; i < 100; ++i) h.append(i * 10);
    const auto bins = h.bins(10.5, 20.5, 400);
    ASSERT_FALSE(bins.empty());
    EXPECT_EQ(bins.front().x, 10);
    EXPECT_EQ(bins.back().x, 21);
    EXPECT_EQ(bins.back().extent.max, 210);
}

// Each bin spans exactly its own samples: a power of two of them,
// aligned to their number, cut at the range's edges. Bins of whole summary blocks
// take the summary; one bin off would still pass the test above.
TEST(SampleHistoryView, EachBinSpansExactlyItsOwnSamples) {
    std::mt19937 random(5);
    std::vector<std::int32_t> values(65536 + 64 * 3 + 5);  // the last blocks incomplete
    SampleHistory h;
    for (auto& v : values) {
        v = static_cast<std::int32_t>(random() % 1024);
        h.append(v);
    }
    const double size = static_cast<double>(values.size());
    struct Range {
        double lower, upper;
        int columns;
    };
    const Range ranges[] = {
        {0, size * 1.1, 540},      // bins of 128 samples, two blocks
        {0, size, 1000},           // 64, one block
        {1000.5, 40000.5, 1200},   // 32, within blocks
        {3, size - 3, 60},         // 1024, cut at both edges
        {30000, size + 5000, 17},  // 2048, the last one short
    };
    for (const auto& r : ranges) {
        std::size_t bin = 1;
        while (static_cast<double>(bin * 2) <= (r.upper - r.lower) / r.columns) bin *= 2;
        const auto begin = static_cast<std::size_t>(std::ceil(r.lower));
        const auto stop = std::min(values.size(), static_cast<std::size_t>(r.upper) + 1);
        const auto made = h.bins(r.lower, r.upper, r.columns);
        int bins = 0;
        for (const auto& c : made) {
            const auto x = static_cast<std::size_t>(c.x);
            if (x < begin || x >= stop) continue;  // the samples beyond the edges
            const std::size_t first = std::max(begin, x / bin * bin);
            const std::size_t end = std::min(stop, x / bin * bin + bin);
            const auto [lo, hi] = std::minmax_element(values.begin() + static_cast<long>(first),
                                                      values.begin() + static_cast<long>(end));
            ASSERT_EQ(c.extent.min, *lo) << "bin of " << bin << " at " << x;
            ASSERT_EQ(c.extent.max, *hi) << "bin of " << bin << " at " << x;
            ++bins;
        }
        EXPECT_EQ(bins, static_cast<int>((stop - 1) / bin - begin / bin + 1)) << bin;
    }
}

void expectSameBins(const std::vector<SampleHistory::Bin>& kept,
                    const std::vector<SampleHistory::Bin>& fresh, const std::string& where) {
    ASSERT_EQ(kept.size(), fresh.size()) << where;
    for (std::size_t i = 0; i < fresh.size(); ++i) {
        ASSERT_EQ(kept[i].x, fresh[i].x) << where << ", entry " << i;
        ASSERT_EQ(kept[i].extent.min, fresh[i].extent.min) << where << ", entry " << i;
        ASSERT_EQ(kept[i].extent.max, fresh[i].extent.max) << where << ", entry " << i;
    }
}

// Bins kept up to date from frame to frame are the bins made anew, whatever the
// range does between frames: grows with the history (where bins are kept), jumps
// to a window, changes width, or passes a change of bin size.
TEST(SampleHistoryView, KeptUpToDateItIsTheViewMadeAnew) {
    std::mt19937 random(9);
    SampleHistory h;
    std::vector<SampleHistory::Bin> kept;
    SampleHistory::BinState state;
    for (int frame = 0; frame < 3000; ++frame) {
        const int grow = frame % 500 == 7 ? 0 : 1 + static_cast<int>(random() % 150);
        for (int i = 0; i < grow; ++i) h.append(static_cast<std::int32_t>(random() % 1024));
        const double m = h.size() == 0 ? 0 : static_cast<double>(h.size() - 1);
        double lower = 0, upper = m * 1.1;  // continuous mode
        int columns = frame < 1500 ? 540 : 611;
        if (frame % 97 == 3) {  // the window mode's range, a few frames
            lower = std::max(0.0, m - 2500);
            upper = m + 10;
        }
        if (frame % 211 == 5) upper = m * 0.5;  // the upper edge before the newest sample
        if (frame % 301 == 9) columns = 17;
        h.bins(kept, state, lower, upper, columns);
        expectSameBins(kept, h.bins(lower, upper, columns), "frame " + std::to_string(frame));
    }
}

// A window following the newest samples keeps the bins it shares with the frame
// before: at every width, as single samples and as bins from 2 to 128 samples,
// moving on by a sample a frame, by several, or not at all, its edges on whole
// samples or between them, the newest sample inside it or past its edge.
TEST(SampleHistoryView, AWindowThatMovesOnIsTheViewMadeAnew) {
    struct Case {
        double width;  // samples shown
        int columns;
    };
    const Case cases[] = {{25, 560},   {175, 560},   {700, 560}, {1000, 560},
                          {2500, 560}, {40000, 300}, {37.5, 17}};
    for (const auto& [width, columns] : cases) {
        std::mt19937 random(static_cast<unsigned>(width));
        SampleHistory h;
        for (int i = 0; i < 70000; ++i) h.append(static_cast<std::int32_t>(random() % 1024));
        std::vector<SampleHistory::Bin> kept;
        SampleHistory::BinState state;
        for (int frame = 0; frame < 400; ++frame) {
            const int grow = frame % 50 == 13 ? 0 : frame % 7 == 0 ? 1 + random() % 90 : 1;
            for (int i = 0; i < grow; ++i) h.append(static_cast<std::int32_t>(random() % 1024));
            const double m = static_cast<double>(h.size() - 1);
            const double shift = frame % 3 == 0 ? 0.5 : 0;
            const double upper = frame % 11 == 4 ? m - 5.25 : m + 10 - shift;
            const double lower = std::max(0.0, upper - 10 - width - shift);
            h.bins(kept, state, lower, upper, columns);
            expectSameBins(kept, h.bins(lower, upper, columns),
                           "width " + std::to_string(width) + ", frame " + std::to_string(frame));
        }
    }
}

// Held to a length, as a paused chart holds its picture, the bins are those of a
// history that holds only that many samples, made anew or kept up to date while
// the history grows past it, and again once the hold ends.
TEST(SampleHistoryView, HeldToALengthItIsTheViewOfTheShorterHistory) {
    struct Case {
        double lower, upper;
        int columns;
        std::size_t length;
    };
    // Single samples and bins, the length inside the range, at its edge, past
    // it, on a block's edge and within a block, and none at all.
    const Case cases[] = {{0, 330, 560, 300},     {200, 310, 560, 300},   {0, 5500, 560, 5000},
                          {0, 70000, 611, 4096},  {0, 70000, 611, 50001}, {1000, 1200, 560, 64},
                          {3000, 66000, 300, 65}, {0, 25, 560, 0}};
    for (const auto& [lower, upper, columns, length] : cases) {
        const std::string where = std::to_string(lower) + " to " + std::to_string(upper) +
                                  ", held at " + std::to_string(length);
        std::mt19937 random(static_cast<unsigned>(length));
        SampleHistory whole, shorter;
        std::vector<SampleHistory::Bin> kept;
        SampleHistory::BinState state;
        for (std::size_t i = 0; i < 70000; ++i) {
            const auto value = static_cast<std::int32_t>(random() % 1024);
            whole.append(value);
            if (i < length) shorter.append(value);
            // A frame now and then while the history grows, each held to the length.
            if (i >= length && i % 997 == 0) whole.bins(kept, state, lower, upper, columns, length);
        }
        whole.bins(kept, state, lower, upper, columns, length);
        expectSameBins(kept, shorter.bins(lower, upper, columns), where + ", kept");
        std::vector<SampleHistory::Bin> fresh;
        SampleHistory::BinState none;
        whole.bins(fresh, none, lower, upper, columns, length);
        expectSameBins(fresh, shorter.bins(lower, upper, columns), where + ", made anew");
        // The hold ends: the whole history's bins.
        whole.bins(kept, state, lower, upper, columns);
        expectSameBins(kept, whole.bins(lower, upper, columns), where + ", after the hold");
    }
}

TEST(SampleHistoryExtent, MatchesAPlainScanForAnyRange) {
    SampleHistory h;
    std::mt19937 random(3);
    std::vector<std::int32_t> values(70000);
    for (auto& v : values) {
        v = static_cast<std::int32_t>(random() % 200000) - 100000;
        h.append(v);
    }
    // The whole history so far, as it grows: partial blocks at the end included.
    SampleHistory growing;
    auto lo = values[0], hi = values[0];
    for (std::size_t i = 0; i < 9000; ++i) {
        growing.append(values[i]);
        lo = std::min(lo, values[i]);
        hi = std::max(hi, values[i]);
        const auto e = growing.extent(0, i + 1);
        ASSERT_TRUE(e.min == lo && e.max == hi) << i;
    }
    for (int trial = 0; trial < 2000; ++trial) {
        const std::size_t a = random() % values.size();
        const std::size_t b = a + 1 + random() % (values.size() - a);
        const auto [lo, hi] = std::minmax_element(values.begin() + a, values.begin() + b);
        const auto e = h.extent(a, b);
        ASSERT_EQ(e.min, *lo) << a << ".." << b;
        ASSERT_EQ(e.max, *hi) << a << ".." << b;
    }
}

TEST(SampleHistoryStorage, PlottedReadingsCostTwoBytesAndWideValuesStayExact) {
    SampleHistory h;
    std::vector<std::int32_t> values;
    // Readings of the plot's scale, and in one chunk, part way, values that need 32 bits.
    for (std::int32_t i = 0; i < 1000000; ++i) {
        const bool wide = i >= 10000 && i < 12000 && i % 7 == 3;
        const std::int32_t v = wide ? (i % 2 ? 1 << 20 : -(1 << 20)) - i : i % 1024;
        values.push_back(v);
        h.append(v);
    }
    for (std::size_t i = 0; i < values.size(); i += 13) ASSERT_EQ(h.at(i), values[i]) << i;
    for (std::size_t i = 8000; i < 13000; ++i) ASSERT_EQ(h.at(i), values[i]) << i;
    const auto e = h.extent(8190, 12290);
    const auto [lo, hi] = std::minmax_element(values.begin() + 8190, values.begin() + 12290);
    EXPECT_EQ(e.min, *lo);
    EXPECT_EQ(e.max, *hi);
    EXPECT_LT(static_cast<double>(h.bytesUsed()) / h.size(), 2.3);
}

TEST(SampleHistoryStorage, CostsUnderFiveBytesAStoredPoint) {
    SampleHistory h;
    for (std::int32_t i = 0; i < 1000000; ++i) h.append(i);
    EXPECT_EQ(h.size(), 1000000u);
    EXPECT_EQ(h.at(999999), 999999);
    EXPECT_LT(static_cast<double>(h.bytesUsed()) / h.size(), 5.0);
}

}  // namespace
