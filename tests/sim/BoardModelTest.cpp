// The board model and its frame parser: the replies of each command, what is
// skipped and what gets no reply.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "BoardModel.h"
#include "FrameParser.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Feeds bytes through a parser into a model and collects every reply.
Bytes exchange(BoardModel& board, const Bytes& bytes, double seconds = 1.0) {
    // A fresh parser each call means a frame split across two calls is never completed, while the
    // board's state carries over between calls.
    FrameParser parser;
    Bytes replies;
    for (auto b : bytes) {
        if (auto frame = parser.feed(b)) {
            // seconds is the board's clock for the reply, which the sensor readings depend on.
            auto reply = board.answer(*frame, seconds);
            replies.insert(replies.end(), reply.begin(), reply.end());
        }
    }
    return replies;
}

TEST(BoardModel, AnswersEachCommandInItsLayout) {
    BoardModel board;
    EXPECT_EQ(exchange(board, {0xF0, 0x00}), Bytes{0xF1});
    // The data of 0x41 is a 0 and then the output byte, as the page test sends it.
    EXPECT_EQ(exchange(board, {0xF0, 0x41, 0x00, 0xA5}), Bytes{0xF1});
    EXPECT_EQ(board.outputs(), 0xA5);
    // With a loopback cable the inputs read back the outputs just set, 0xA5, before the
    // acknowledge.
    EXPECT_EQ(exchange(board, {0xF0, 0x40, 0x00}), (Bytes{0xA5, 0xF1}));  // loopback cable
    EXPECT_EQ(exchange(board, {0xF0, 0x42, 0x02, 0x80}), Bytes{0xF1});
    EXPECT_TRUE(board.servo(2).on);
    EXPECT_EQ(board.servo(2).position, 0x80);
    // Switching servo 2 off keeps the position 0x80 it was given.
    EXPECT_EQ(exchange(board, {0xF0, 0x43, 0x02}), Bytes{0xF1});
    EXPECT_FALSE(board.servo(2).on);
    EXPECT_EQ(board.servo(2).position, 0x80);

    const Bytes sensors = exchange(board, {0xF0, 0x11});
    // 19 bytes: a 0x00 and a count of 16, eight readings of two bytes each, and the closing 0xF1.
    ASSERT_EQ(sensors.size(), 19u);
    EXPECT_EQ(sensors[0], 0x00);
    EXPECT_EQ(sensors[1], 0x10);
    EXPECT_EQ(sensors.back(), 0xF1);
}

TEST(BoardModel, SkipsJunkBeforeTheStartByteAndIgnoresUnknownCommands) {
    BoardModel board;
    // Bytes before 0xF0, even 0xF1, are skipped, and the frame that follows is still answered.
    EXPECT_EQ(exchange(board, {0x00, 0x13, 0xF1, 0xF0, 0x00}), Bytes{0xF1});
    EXPECT_TRUE(exchange(board, {0xF0, 0x7E}).empty());
    // A data byte equal to the start byte is data, told apart by its position.
    EXPECT_EQ(exchange(board, {0xF0, 0x41, 0x00, 0xF0, 0xF0, 0x00}), (Bytes{0xF1, 0xF1}));
    EXPECT_EQ(board.outputs(), 0xF0);
}

TEST(BoardModel, ReadingsStayInRangeMoveAndFollowTheUser) {
    BoardModel board;
    std::array<std::uint16_t, 8> lowest, highest;
    lowest.fill(0xFFFF);
    highest.fill(0);
    // 400 samples over 20 seconds, 0.05 s apart, to find each channel's lowest and highest
    // reading.
    for (double t = 0; t < 20; t += 0.05) {
        const auto r = board.readings(t);
        for (int c = 0; c < 8; ++c) {
            lowest[c] = std::min(lowest[c], r[c]);
            highest[c] = std::max(highest[c], r[c]);
        }
    }
    for (int c : {0, 1, 4, 5}) {
        EXPECT_LE(highest[c], 1023) << c;
        EXPECT_GT(highest[c] - lowest[c], 300) << "channel " << c << " hardly moves";
    }
    // Channels 3 and 7 only take 0 and 1.
    for (int c : {3, 7}) {
        EXPECT_EQ(lowest[c], 0) << c;
        EXPECT_EQ(highest[c], 1) << c;
    }
    const auto before = board.readings(5.0);
    // One exchange sets servo 0 to 0xFF and lights every output; both readings use the same time,
    // 5.0 s, so only that change can move them.
    exchange(board, {0xF0, 0x42, 0x00, 0xFF, 0xF0, 0x41, 0x00, 0xFF});
    const auto after = board.readings(5.0);
    EXPECT_GT(after[2], before[2] + 800);  // channel 2 follows servo I
    EXPECT_GT(after[6], before[6] + 600);  // channel 6 grows with the outputs lit
}

TEST(BoardModel, TheJitterKeepsGoingAfterMonthsOfServing) {
    // Channel 6 with no output lit is 60 plus the jitter alone. A 32-bit millisecond
    // count would replay the first day's jitter once 2^32 ms have passed.
    const BoardModel board;
    auto jitter = [&board](double from) {
        std::vector<int> values;
        for (int tick = 0; tick < 200; ++tick)
            values.push_back(board.readings(from + tick * 0.05)[6]);
        return values;
    };
    // 2^32 ms in seconds; the later run starts that far after the first, so a wrapped count would
    // give the same 200 values.
    const double wrap = 4294967.296;  // 2^32 ms, about 49.7 days
    const auto firstDay = jitter(10.0);
    const auto later = jitter(wrap + 10.0);
    int repeated = 0;
    // Counts the ticks at which both runs read the same; under half of the 200 may match.
    for (std::size_t i = 0; i < later.size(); ++i) repeated += later[i] == firstDay[i];
    EXPECT_LT(repeated, 100) << "the jitter of the first day comes back";
    // At the wrap and at ten years the values stay within 60 plus or minus 6 and still spread by
    // at least 6.
    for (double from : {wrap + 10.0, 10.0 * 365 * 86400}) {
        const auto values = jitter(from);
        const auto [low, high] = std::minmax_element(values.begin(), values.end());
        EXPECT_GE(*low, 54) << from;
        EXPECT_LE(*high, 66) << from;
        EXPECT_GE(*high - *low, 6) << "no jitter at " << from;
    }
}

TEST(BoardModel, ReplaysItsRowsOneASensorRequestAndLoops) {
    BoardModel board;
    board.replay({ReplayRow{1, 2, 3, 1, 5, 6, 7, 0}, ReplayRow{1023, 0, 0, 0, 0, 0, 0, 1}});
    // Each reading is sent high byte first, so 1023 in the second row becomes 3 and 0xFF.
    const Bytes first = {0x00, 16, 0, 1, 0, 2, 0, 3, 0, 1, 0, 5, 0, 6, 0, 7, 0, 0, 0xF1};
    const Bytes second = {0x00, 16, 3, 0xFF, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0xF1};
    EXPECT_EQ(exchange(board, {0xF0, 0x11}), first);
    // Only a sensor request advances the replay; after the last row it starts again from the
    // first.
    EXPECT_EQ(exchange(board, {0xF0, 0x00}), Bytes{0xF1});  // other commands take no row
    EXPECT_EQ(exchange(board, {0xF0, 0x11}), second);
    EXPECT_EQ(exchange(board, {0xF0, 0x11}), first);
}

struct ReplayFile {
    const char* name;
    const char* text;
    // An empty list can never be an expected result, so it is used to mean that parsing must
    // throw.
    std::vector<ReplayRow> rows;  // none: the file is refused
};

// gtest prints a failing parameter through this, showing its name instead of its bytes.
void PrintTo(const ReplayFile& file, std::ostream* out) {
    *out << file.name;
}

class ReplayReadingsTest : public testing::TestWithParam<ReplayFile> {};

TEST_P(ReplayReadingsTest, ReadsTheRowsOfEitherDialect) {
    std::istringstream in(GetParam().text);
    if (GetParam().rows.empty()) {
        EXPECT_THROW((void)parseReplayRows(in), std::runtime_error);
        return;
    }
    EXPECT_EQ(parseReplayRows(in), GetParam().rows);
}

// The rows cover both dialects: semicolons with decimal commas and commas with decimal points; an
// empty field reads as 0, a cut last line is dropped, columns after canal7 are skipped even when
// quoted with a separator inside, and marker lines starting with # are skipped. A header naming
// more columns than the rows hold, a wrong header, a header or markers alone, or a word for a
// reading, all throw. Each row's name becomes its test's name.
INSTANTIATE_TEST_SUITE_P(
    Files, ReplayReadingsTest,
    testing::Values(
        ReplayFile{"Portuguese",
                   "amostra;tempo_s;canal0;canal1;canal2;canal3;canal4;canal5;canal6;canal7\n"
                   "0;0,050;1;2;3;1;5;6;7;0\n"
                   "1;0,100;1023;;3;0;5;6;7;1\n",
                   {{1, 2, 3, 1, 5, 6, 7, 0}, {1023, 0, 3, 0, 5, 6, 7, 1}}},
        ReplayFile{"EnglishWithACutLastLine",
                   "sample,time_s,channel0,channel1,channel2,channel3,channel4,channel5,channel6,"
                   "channel7\r\n0,0.05,9,8,7,1,5,4,3,0\r\n1,0.1,9,8",
                   {{9, 8, 7, 1, 5, 4, 3, 0}}},
        ReplayFile{"WithAProfilesValueColumns",
                   "amostra;tempo_s;canal0;canal1;canal2;canal3;canal4;canal5;canal6;canal7;"
                   "canal1 Luz (lx);\"canal5 a;b (V)\"\n"
                   "0;0,050;1;2;3;1;5;6;7;0;4,0;12\n",
                   {{1, 2, 3, 1, 5, 6, 7, 0}}},
        ReplayFile{"AValueColumnMissing",
                   "amostra;tempo_s;canal0;canal1;canal2;canal3;canal4;canal5;canal6;canal7;"
                   "canal1 Luz (lx)\n"
                   "0;0,050;1;2;3;1;5;6;7;0\n",
                   {}},
        ReplayFile{"PortugueseWithMarkers",
                   "amostra;tempo_s;canal0;canal1;canal2;canal3;canal4;canal5;canal6;canal7\n"
                   "0;0,050;1;2;3;1;5;6;7;0\n"
                   "# marca;0;1;\"a;b;c;d;e;f;g;h;i;j\"\n"
                   "1;0,100;1023;;3;0;5;6;7;1\n"
                   "# marca;1;2;\n",
                   {{1, 2, 3, 1, 5, 6, 7, 0}, {1023, 0, 3, 0, 5, 6, 7, 1}}},
        ReplayFile{"EnglishWithMarkersAndWindowsLineEnds",
                   "sample,time_s,channel0,channel1,channel2,channel3,channel4,channel5,channel6,"
                   "channel7\r\n0,0.05,9,8,7,1,5,4,3,0\r\n# marker,0,1,\"1,2,3,4,5,6,7,8,9\"\r\n"
                   "1,0.1,1,2,3,0,5,6,7,1\r\n",
                   {{9, 8, 7, 1, 5, 4, 3, 0}, {1, 2, 3, 0, 5, 6, 7, 1}}},
        ReplayFile{"MarkersAlone",
                   "amostra;tempo_s;canal0;canal1;canal2;canal3;canal4;canal5;canal6;canal7\n"
                   "# marca;0;1;\n",
                   {}},
        ReplayFile{"NotReadings", "nome;idade\nAna;12\n", {}},
        ReplayFile{"HeaderAlone",
                   "amostra;tempo_s;canal0;canal1;canal2;canal3;canal4;canal5;canal6;canal7\n",
                   {}},
        ReplayFile{"AWordForAReading",
                   "amostra;tempo_s;canal0;canal1;canal2;canal3;canal4;canal5;canal6;canal7\n"
                   "0;0,050;um;2;3;1;5;6;7;0\n",
                   {}}),
    [](const testing::TestParamInfo<ReplayFile>& info) { return info.param.name; });

}  // namespace
