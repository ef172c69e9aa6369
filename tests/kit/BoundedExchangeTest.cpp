// Whatever a peer puts on the line, an exchange ends within its bound: replies
// longer than the kit ever sends are refused at their length, and a peer that
// trickles bytes is cut off at the exchange's time limit.
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <thread>

#include "ExpectFailure.h"
#include "MisbehavingLines.h"
#include "PeerProtocol.h"
#include "Robotica.h"
#include "RunDelay.h"
#include "ScriptedBoard.h"
#include "TestSerialPort.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

constexpr auto kBound = milliseconds(TKit::kExchangeLimitMs + 100);

Bytes sensorReply(std::size_t dataBytes) {
    Bytes data;
    for (std::size_t i = 0; i < dataBytes; ++i) data.push_back(static_cast<std::uint8_t>(i));
    return peer::sensorReply(data);
}

// The time since start that the calling thread ran or could have run: less the
// time it waited for a processor, which a loaded machine adds to any bound.
Clock::duration ownTimeSince(Clock::time_point start, std::chrono::nanoseconds delayAtStart) {
    return Clock::now() - start - (threadRunDelay() - delayAtStart);
}

TEST(BoundedExchange, NoMisbehavingLineHoldsAnExchangePastItsBound) {
    for (const auto& line : misbehavingLines()) {
        StreamingPeer peer(line.script, line.bytesPerSecond, line.waitForRequest);
        TKit kit{makeTestSerialPort()};
        kit.Connect(peer.devicePath());
        for (int round = 0; round < 3; ++round) {
            DynIntegerArray values;
            const auto start = Clock::now();
            const auto delay = threadRunDelay();
            const auto e =
                failureOf<EKitCommunication>([&] { kit.ReadSensors(values); }, line.name);
            EXPECT_STREQ(e ? e->what() : "", "Erro enviando comando: 0x11") << line.name;
            EXPECT_LT(ownTimeSince(start, delay), kBound) << line.name;
            const auto pingStart = Clock::now();
            const auto pingDelay = threadRunDelay();
            // A stream of acknowledge bytes may well pass for a kit: only the time counts.
            (void)kit.IsConnected();
            EXPECT_LT(ownTimeSince(pingStart, pingDelay), kBound) << line.name;
        }
    }
}

TEST(BoundedExchange, APeerThatTricklesIsCutOffAtTheTimeLimit) {
    const auto line = tricklingLine();
    StreamingPeer peer(line.script, line.bytesPerSecond, line.waitForRequest);
    TKit kit{makeTestSerialPort()};
    kit.Connect(peer.devicePath());
    DynIntegerArray values;
    const auto start = Clock::now();
    EXPECT_THROW(kit.ReadSensors(values), EKitCommunication);
    const auto took = Clock::now() - start;
    EXPECT_GE(took, milliseconds(TKit::kExchangeLimitMs - 50));
    EXPECT_LT(took, kBound);
}

TEST(BoundedExchange, RepliesUpToSixtyFourBytesAreReadLongerOnesRefused) {
    ScriptedBoard board;
    TKit kit{makeTestSerialPort()};
    kit.Connect(board.devicePath());
    DynIntegerArray values;

    board.setAnswer([](const Frame&) { return sensorReply(64); });
    kit.ReadSensors(values);
    EXPECT_EQ(values.size(), 32u);

    board.setAnswer([](const Frame&) { return sensorReply(65); });
    values.assign(3, 7);
    EXPECT_THROW(kit.ReadSensors(values), EKitCommunication);

    // The refused reply's bytes are still pending; the next exchange starts clean.
    std::this_thread::sleep_for(milliseconds(20));
    board.setAnswer({});
    kit.ReadSensors(values);
    EXPECT_EQ(values, DynIntegerArray(8, 0));
}

// Waits until the board has written nothing for a while: the rest of a reply
// the kit gave up on is out.
void waitUntilQuiet(const ScriptedBoard& board) {
    const auto giveUp = Clock::now() + std::chrono::seconds(3);
    std::size_t written = board.writes().size();
    auto quietSince = Clock::now();
    while (Clock::now() - quietSince < milliseconds(150) && Clock::now() < giveUp) {
        std::this_thread::sleep_for(milliseconds(20));
        const std::size_t now = board.writes().size();
        if (now != written) quietSince = Clock::now();
        written = now;
    }
}

// The gap the kit was waiting in when it gave up at failedAt: from the last byte
// of the exchange before that moment to the board's next one.
Clock::duration gapAround(const ScriptedBoard& board, Clock::time_point failedAt) {
    auto before = board.lastReceived();
    for (const auto& written : board.writes()) {
        if (written > failedAt) return written - before;
        before = written;
    }
    return Clock::now() - before;
}

TEST(BoundedExchange, AReplyWhoseBytesArrive45msApartIsStillRead) {
    const auto gap = std::chrono::microseconds(45000);
    ScriptedBoard board(PtyPeer::Pacing{gap, gap});
    board.setSensorData({0x01, 0x02, 0x03, 0xFF, 0x00, 0x07});
    TKit kit{makeTestSerialPort()};
    kit.Connect(board.devicePath());
    // The board's thread can wake late on a loaded machine, past the kit's byte
    // wait, where a real board's bytes come on time, and the kit's own thread can
    // wait for a processor past the 5 ms the gap leaves it. A read that fails
    // counts only where the board kept its gap and no thread of this process was
    // held up; otherwise the read is made again.
    constexpr auto kLate = milliseconds(48);  // the gap and the board's timer slack
    constexpr auto kHeldUp = milliseconds(5);
    constexpr int kAttempts = 20;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        DynIntegerArray values;
        const auto delayBefore = processRunDelay();
        std::optional<EKitCommunication> e;
        try {
            kit.ReadSensors(values);
        } catch (const EKitCommunication& failure) {
            e = failure;
        }
        if (!e) {
            EXPECT_EQ(values, (DynIntegerArray{0x0102, 0x03FF, 0x0007}));
            return;
        }
        const auto failedAt = Clock::now();
        const auto heldUp = processRunDelay() - delayBefore;
        waitUntilQuiet(board);
        if (heldUp >= kHeldUp) continue;
        const auto late = std::chrono::duration_cast<milliseconds>(gapAround(board, failedAt));
        ASSERT_GE(late, kLate) << "the read failed (" << e->what() << ") while the board's next "
                               << "byte was " << late.count() << " ms behind the one before";
    }
    FAIL() << "the board fell behind its 45 ms gap, or the machine held the reads up, in all "
           << kAttempts << " reads";
}

}  // namespace
