// Poll times stored as small offsets come back exactly, whatever the polls' pace.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "SampleTimes.h"

namespace {

constexpr std::uint64_t kSecond = 1000, kHour = 3600 * kSecond, kDay = 24 * kHour;

struct Pace {
    const char* name;
    std::uint64_t start;     // the first time
    std::uint64_t interval;  // between polls
    std::uint64_t jitter;    // added to each interval, up to this much at random
    std::size_t polls;
};

class SampleTimesPace : public testing::TestWithParam<Pace> {};

TEST_P(SampleTimesPace, EveryTimeComesBackExactly) {
    const Pace& pace = GetParam();
    std::mt19937_64 random(7);
    SampleTimes times;
    std::vector<std::uint64_t> appended;
    std::uint64_t t = pace.start;
    for (std::size_t i = 0; i < pace.polls; ++i) {
        times.append(t);
        appended.push_back(t);
        t += pace.interval + (pace.jitter ? random() % (pace.jitter + 1) : 0);
    }
    ASSERT_EQ(times.size(), appended.size());
    for (std::size_t i = 0; i < appended.size(); ++i) ASSERT_EQ(times.at(i), appended[i]) << i;
}

// From a time each poll to polls hours apart, from the start and across the 49.7 days
// at which milliseconds pass 32 bits.
INSTANTIATE_TEST_SUITE_P(
    Paces, SampleTimesPace,
    testing::Values(Pace{"all at once", 0, 0, 0, 10000},
                    Pace{"a millisecond apart", 0, 1, 0, 100000},
                    Pace{"polls of 50 ms", 0, 50, 0, 100000},
                    Pace{"polls of 50 ms, late by up to 30", 0, 50, 30, 100000},
                    Pace{"polls of 50 ms past 49 days", (1ull << 32) - 50 * 50000, 50, 3, 100000},
                    Pace{"just inside an offset", 0, 65535, 0, 3000},
                    Pace{"just beyond an offset", 0, 65536, 0, 3000},
                    Pace{"a pause now and then", 0, 50, 70000, 20000},
                    Pace{"hourly for 50 days", 0, kHour, 0, 50 * 24},
                    Pace{"every five hours past 49 days", 48 * kDay, 5 * kHour, 0, 100},
                    Pace{"months in", 120 * kDay, 50, 0, 5000}),
    [](const testing::TestParamInfo<Pace>& info) {
        std::string name;
        for (const char* c = info.param.name; *c; ++c)
            name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
        return name;
    });

TEST(SampleTimesStorage, TimesBackwardsStillComeBack) {
    // A clock set back: a time before the run's base starts a run of its own.
    const std::vector<std::uint64_t> appended{5000, 5050, 100, 150, 9 * kDay, 70, 70, 1ull << 40};
    SampleTimes times;
    for (auto t : appended) times.append(t);
    for (std::size_t i = 0; i < appended.size(); ++i) EXPECT_EQ(times.at(i), appended[i]) << i;
}

TEST(SampleTimesStorage, PollsOf50MillisecondsCostAbout2Bytes) {
    SampleTimes times;
    for (std::uint64_t i = 0; i < 1000000; ++i) times.append(i * 50);
    EXPECT_EQ(times.at(999999), 999999u * 50);
    EXPECT_LT(static_cast<double>(times.bytesUsed()) / static_cast<double>(times.size()), 2.1);
}

}  // namespace
