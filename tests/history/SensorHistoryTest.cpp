// The gaps of a sensor history: where channel 0's samples lie more than three
// poll intervals apart in time, the polls stopped, and the history lists the
// sample after the stop, whatever the other channels got.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <string>
#include <vector>

#include "SensorHistory.h"

namespace {

struct Polls {
    const char* name;
    std::vector<std::uint64_t> times;  // of channel 0's samples, in order
    std::vector<std::size_t> gaps;
};

class SensorHistoryGaps : public testing::TestWithParam<Polls> {};

TEST_P(SensorHistoryGaps, ListsEachSampleAfterAStretchWithoutPolls) {
    const Polls& polls = GetParam();
    SensorHistory history;
    for (const std::uint64_t ms : polls.times)
        for (int c = 0; c < kSensorChannels; ++c) history.append(c, 7, ms);
    EXPECT_EQ(history.gaps(), polls.gaps);
    EXPECT_EQ(history.times().size(), polls.times.size());
}

INSTANTIATE_TEST_SUITE_P(
    Times, SensorHistoryGaps,
    testing::Values(Polls{"none", {}, {}}, Polls{"a single poll late", {5000}, {}},
                    Polls{"every 50 ms", {0, 50, 100, 150, 200}, {}},
                    Polls{"a poll late by a full interval", {0, 50, 150, 200}, {}},
                    Polls{"exactly three intervals", {0, 50, 200, 250}, {}},
                    Polls{"just over three intervals", {0, 50, 201, 251}, {2}},
                    Polls{"the page left for ten seconds", {0, 50, 100, 10100, 10150}, {3}},
                    Polls{"two stops", {0, 50, 1000, 1050, 1100, 9000}, {2, 5}},
                    Polls{"stops one after the other", {0, 500, 1000, 1500}, {1, 2, 3}},
                    Polls{"a clock set back", {5000, 5050, 100, 150}, {}},
                    Polls{
                        "past 49 days", {(1ull << 32) - 50, 1ull << 32, (1ull << 32) + 400}, {2}}),
    [](const testing::TestParamInfo<Polls>& info) {
        std::string name;
        for (const char* c = info.param.name; *c; ++c)
            name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
        return name;
    });

// Channel 0 alone carries the times: the other channels' samples, and polls
// that gave channel 0 nothing, neither make nor hide a gap.
TEST(SensorHistoryGaps, FollowChannel0Only) {
    SensorHistory history;
    history.append(0, 1, 0);
    history.append(3, 1, 9000);  // a time given with another channel is not kept
    history.append(0, 1, 50);
    for (int k = 0; k < 5; ++k) history.append(5, 1, 0);
    history.append(0, 1, 2000);
    EXPECT_EQ(history.gaps(), std::vector<std::size_t>{2});
}

}  // namespace
