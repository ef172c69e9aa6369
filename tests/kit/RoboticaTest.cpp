// TKit against a scripted kit on a pseudo-terminal: the bytes on the wire, the
// replies it accepts and the ones it refuses.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "ExpectFailure.h"
#include "Robotica.h"
#include "ScriptedBoard.h"
#include "TestSerialPort.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using Clock = std::chrono::steady_clock;

class KitTest : public ::testing::Test {
  protected:
    // Every KitTest starts connected to the scripted board's pseudo-terminal, with the 50 ms
    // timeout Connect sets.
    void SetUp() override { kit.Connect(board.devicePath()); }

    // Every request gets the same scripted reply.
    void answerWith(Bytes reply) {
        // The reply is captured by value. The request frame is ignored, so each later exchange
        // gets this reply until the next answerWith.
        board.setAnswer([reply](const Frame&) { return reply; });
    }

    ScriptedBoard board;
    TKit kit{makeTestSerialPort()};
};

struct WireCase {
    const char* name;
    std::function<void(TKit&)> call;
    Bytes request;
};

// Each request is F0, then the command byte, then its arguments. Example: SetServo(2, 128) is F0
// 42 02 80.
TEST_F(KitTest, EachCommandPutsItsExactBytesOnTheWire) {
    const WireCase cases[] = {
        {"Ping", [](TKit& k) { k.Ping(); }, {0xF0, 0x00}},
        {"ReadSensors",
         [](TKit& k) {
             DynIntegerArray v;
             k.ReadSensors(v);
         },
         {0xF0, 0x11}},
        {"ReadDigitalInputs", [](TKit& k) { k.ReadDigitalInputs(0); }, {0xF0, 0x40, 0x00}},
        {"WriteDigitalOutputs 0x21",
         [](TKit& k) { k.WriteDigitalOutputs(0, 0x21); },
         {0xF0, 0x41, 0x00, 0x21}},
        {"WriteDigitalOutputs 0xF0",
         [](TKit& k) { k.WriteDigitalOutputs(0, 0xF0); },
         {0xF0, 0x41, 0x00, 0xF0}},
        {"SetServo 2 128", [](TKit& k) { k.SetServo(2, 128); }, {0xF0, 0x42, 0x02, 0x80}},
        {"SetServo 5 255", [](TKit& k) { k.SetServo(5, 255); }, {0xF0, 0x42, 0x05, 0xFF}},
        {"ServoOff 0", [](TKit& k) { k.ServoOff(0); }, {0xF0, 0x43, 0x00}},
        {"ServoOff 2", [](TKit& k) { k.ServoOff(2); }, {0xF0, 0x43, 0x02}},
    };
    for (const auto& c : cases) {
        // Clearing the recorded frames first makes board.bytes() hold only this call's request.
        board.clearFrames();
        EXPECT_NO_THROW(c.call(kit)) << c.name;
        EXPECT_EQ(board.bytes(), c.request) << c.name;
    }
}

struct SensorCase {
    const char* name;
    Bytes reply;
    DynIntegerArray values;
};

TEST_F(KitTest, SensorRepliesAreDecodedByTheirLengthPrefix) {
    // The sixteen bytes are eight big-endian pairs: 03 FF is 1023, FF FF is 65535, 01 00 is 256,
    // 12 34 is 0x1234. The full reply is a two-byte length 0x0010 (16), the payload, then the F1
    // acknowledge.
    Bytes sixteen{0x03, 0xFF, 0xFF, 0xFF, 0, 0, 0, 1, 0x01, 0x00, 0xF0, 0xF1, 0, 2, 0x12, 0x34};
    Bytes full{0x00, 0x10};
    full.insert(full.end(), sixteen.begin(), sixteen.end());
    full.push_back(0xF1);
    // Length 0x11 is 17 bytes, so the 17th, 0x77, has no partner and is dropped, leaving the same
    // eight values.
    Bytes odd{0x00, 0x11};
    odd.insert(odd.end(), sixteen.begin(), sixteen.end());
    odd.push_back(0x77);
    odd.push_back(0xF1);
    const DynIntegerArray eight{1023, 65535, 0, 1, 256, 0xF0F1, 2, 0x1234};
    const SensorCase cases[] = {
        {"eight channels", full, eight},
        {"no channels", {0x00, 0x00, 0xF1}, {}},
        {"odd last byte ignored", odd, eight},
    };
    for (const auto& c : cases) {
        answerWith(c.reply);
        // The 42 shows that ReadSensors replaces the contents rather than appending.
        DynIntegerArray values{42};
        kit.ReadSensors(values);
        EXPECT_EQ(values, c.values) << c.name;
    }
}

struct FailureCase {
    std::function<void(TKit&)> call;
    const char* message;
};

TEST_F(KitTest, AWrongAcknowledgeFailsWithTheCommandsMessage) {
    // Three bytes give every command a wrong byte where F1 belongs. For ReadSensors, 00 00 is an
    // empty length and the third 00 is the acknowledge. For ReadDigitalInputs, the first 00 is the
    // input value.
    answerWith({0x00, 0x00, 0x00});  // a byte other than F1 where the acknowledge belongs
    // The message ends in the command byte in hex, padded to two places with a space: Ping's 0x00
    // reads "0x 0".
    const FailureCase cases[] = {
        {[](TKit& k) { k.Ping(); }, "Erro enviando comando: 0x 0"},
        {[](TKit& k) {
             DynIntegerArray v;
             k.ReadSensors(v);
         },
         "Erro enviando comando: 0x11"},
        {[](TKit& k) { k.ReadDigitalInputs(0); }, "Erro enviando comando: 0x40"},
        {[](TKit& k) { k.WriteDigitalOutputs(0, 1); }, "Erro enviando comando: 0x41"},
        {[](TKit& k) { k.SetServo(1, 9); }, "Erro enviando comando: 0x42"},
        {[](TKit& k) { k.ServoOff(1); }, "Erro enviando comando: 0x43"},
    };
    for (const auto& c : cases) {
        // failureOf yields nothing if no EKitCommunication was thrown, and the comparison with ""
        // then fails.
        const auto e = failureOf<EKitCommunication>([&] { c.call(kit); }, c.message);
        EXPECT_STREQ(e ? e->what() : "", c.message);
    }
}

TEST_F(KitTest, InputRepliesAreTakenByPosition) {
    answerWith({0xF1, 0xF1});  // the first F1 is the input byte
    // The first byte is taken as the input value even when it equals the acknowledge.
    EXPECT_EQ(kit.ReadDigitalInputs(0), 0xF1);

    answerWith({0xF1});  // one byte short: the acknowledge never comes
    const auto start = Clock::now();
    // With the acknowledge missing, the receive waits out the whole 50 ms timeout; 45 and 500 ms
    // bound that wait.
    EXPECT_THROW(kit.ReadDigitalInputs(0), EKitCommunication);
    const auto waited = Clock::now() - start;
    EXPECT_GE(waited, std::chrono::milliseconds(45));
    EXPECT_LT(waited, std::chrono::milliseconds(500));

    // Last, since its surplus F1 may still be on its way when the test ends.
    answerWith({0x12, 0x34, 0xF1});  // one byte too long: 0x34 sits where F1 belongs
    EXPECT_THROW(kit.ReadDigitalInputs(0), EKitCommunication);
}

TEST_F(KitTest, ALateByteFromAnEarlierExchangeIsThrownAway) {
    // The trailing 00 is still arriving after Ping returns. The 20 ms sleep lets it land, and the
    // purge at the start of the next exchange discards it, so 0x55 is read as the input.
    answerWith({0xF1, 0x00});  // the 00 arrives after the acknowledge
    kit.Ping();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    answerWith({0x55, 0xF1});
    EXPECT_EQ(kit.ReadDigitalInputs(0), 0x55);
}

TEST_F(KitTest, IsConnectedTellsWhetherThePingWasAcknowledged) {
    EXPECT_TRUE(kit.IsConnected());

    board.setSilent(true);
    auto start = Clock::now();
    // With no reply, the ping fails only after the receive timeout.
    EXPECT_FALSE(kit.IsConnected());
    EXPECT_GE(Clock::now() - start, std::chrono::milliseconds(45));

    // A closed port fails at once, without the receive timeout.
    kit.Disconnect();
    start = Clock::now();
    EXPECT_FALSE(kit.IsConnected());
    EXPECT_LT(Clock::now() - start, std::chrono::milliseconds(TKit::kReceiveTimeoutMs - 5));
}

TEST(KitConnect, TimeoutIsSetOnlyByASuccessfulConnect) {
    ScriptedBoard board;
    TKit kit{makeTestSerialPort()};
    // A kit that has not connected reports a timeout of 0.
    EXPECT_EQ(kit.GetTimeout(), 0);
    EXPECT_THROW(kit.Connect("/dev/rqt7100-no-such-port"), ESerialError);
    EXPECT_EQ(kit.GetTimeout(), 0);

    kit.Connect(board.devicePath());
    EXPECT_EQ(kit.GetTimeout(), 50);
    kit.Connect(board.devicePath());  // the same name again: closed and opened again
    EXPECT_TRUE(kit.IsConnected());

    const auto e = failureOf<ESerialError>([&] { kit.Connect("/dev/rqt7100-no-such-port"); });
    ASSERT_TRUE(e);
    // The failed Connect's message starts with the system error code. Because Connect closed the
    // open port before trying the missing one, the kit is left disconnected but keeps its timeout
    // of 50.
    EXPECT_EQ(std::string(e->what()).rfind("Communication error 2: ", 0), 0u) << e->what();
    EXPECT_EQ(kit.GetTimeout(), 50);
    EXPECT_FALSE(kit.IsConnected());
    EXPECT_NO_THROW(kit.Disconnect());
}

TEST(KitBytes, ReceiveBytesOfZeroTouchesNothing) {
    // A default-constructed kit has no open port.
    TKit kit;  // closed: any access to the port would fail
    DynByteArray data{1, 2, 3};
    // A count of zero empties data and returns without touching the port.
    EXPECT_NO_THROW(kit.ReceiveBytes(data, 0));
    EXPECT_TRUE(data.empty());
    EXPECT_NO_THROW(kit.SendBytes({}));
}

}  // namespace
