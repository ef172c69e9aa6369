// The termios facility on a real pseudo-terminal; the test holds the master side
// and plays the board byte by byte.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <functional>
#include <optional>
#include <thread>

#include "ExpectFailure.h"
#include "OpenDescriptors.h"
#include "RawPty.h"
#include "SerialPort.h"
#include "TestSerialPort.h"

namespace {

using Clock = std::chrono::steady_clock;

class PseudoTerminal {
  public:
    // Both ends go away, as when a USB adapter is pulled out.
    void hangUp() { pty_.reset(); }
    const std::string& path() const { return pty_->path(); }
    void send(std::initializer_list<std::uint8_t> bytes) {
        for (auto b : bytes) ASSERT_EQ(::write(pty_->master(), &b, 1), 1);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));  // let the bytes cross
    }
    std::vector<std::uint8_t> drain() {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        std::vector<std::uint8_t> out;
        std::uint8_t b;
        while (::read(pty_->master(), &b, 1) == 1) out.push_back(b);
        return out;
    }

  private:
    std::optional<RawPty> pty_{std::in_place};
};

class SerialPortTest : public ::testing::Test {
  protected:
    void openConfigured() {
        port->open(pty.path());
        port->configure(38400, 8, SerialPort::Parity::None, 0, false, false);
    }
    PseudoTerminal pty;
    std::unique_ptr<SerialPort> port = makeTestSerialPort();
};

std::string expectedMessage(int errnum) {
    return "Communication error " + std::to_string(errnum) + ": " + std::strerror(errnum);
}

TEST(SerialErrorText, TrailingBlanksBreaksAndStopsAreRemoved) {
    EXPECT_EQ(ESerialError(7, "Oops").what(), std::string("Communication error 7: Oops"));
    for (int errnum : {ENOENT, EBUSY, EACCES, EBADF}) {
        const std::string text = systemErrorText(errnum);
        ASSERT_FALSE(text.empty());
        EXPECT_EQ(text.find_last_not_of(" \r\n."), text.size() - 1) << text;
    }
}

TEST_F(SerialPortTest, OpenOfMissingDeviceCarriesTheSystemError) {
    const auto e = failureOf<ESerialError>([&] { port->open("/dev/rqt7100-no-such-port"); });
    ASSERT_TRUE(e);
    EXPECT_EQ(e->code(), ENOENT);
    EXPECT_EQ(std::string(e->what()), expectedMessage(ENOENT));
    EXPECT_FALSE(port->isOpen());
}

TEST_F(SerialPortTest, SecondOpenIsRefusedAndCloseAllowsReopening) {
    openConfigured();
    auto other = makeTestSerialPort();
    EXPECT_THROW(other->open(pty.path()), ESerialError);
    EXPECT_FALSE(other->isOpen());
    port->close();
    EXPECT_FALSE(port->isOpen());
    // The exclusive flag would outlive the close on a pseudo-terminal if close did not clear it.
    EXPECT_NO_THROW(other->open(pty.path()));
    EXPECT_TRUE(other->isOpen());
}

TEST_F(SerialPortTest, ClosedPortRefusesTransfersAndPurgeFailsWithSystemError) {
    for (auto op :
         {+[](SerialPort& p) { p.sendByte(1); }, +[](SerialPort& p) { (void)p.receiveByte(10); }}) {
        const auto e = failureOf<ESerialError>([&] { op(*port); }, "a transfer on a closed port");
        ASSERT_TRUE(e);
        EXPECT_EQ(e->code(), kErrorNotConnected);
        EXPECT_STREQ(e->what(), "Communication error 9994: Instance not yet connected");
    }
    const auto e = failureOf<ESerialError>([&] { port->purge(); }, "a purge on a closed port");
    ASSERT_TRUE(e);
    EXPECT_EQ(e->code(), EBADF);
    EXPECT_NO_THROW(port->close());
}

TEST_F(SerialPortTest, ReceiveWaitsTheFullTimeoutThenFails) {
    openConfigured();
    // Never a moment short of the timeout: a byte due just before its end must
    // still be caught, or a healthy board looks disconnected on a busy machine.
    for (int timeoutMs : {1, 7, 50}) {
        for (int round = 0; round < 5; ++round) {
            const auto start = Clock::now();
            const auto e = failureOf<ESerialError>([&] { (void)port->receiveByte(timeoutMs); },
                                                   "a receive with nothing sent");
            ASSERT_TRUE(e);
            EXPECT_EQ(e->code(), kErrorTimeout);
            EXPECT_STREQ(e->what(), "Communication error 9997: Timeout during operation");
            const auto waited = Clock::now() - start;
            EXPECT_GE(waited, std::chrono::milliseconds(timeoutMs)) << timeoutMs;
            EXPECT_LT(waited, std::chrono::milliseconds(timeoutMs + 450)) << timeoutMs;
        }
    }
}

TEST_F(SerialPortTest, BytesThatArriveTogetherAreHandedOutWithoutWaiting) {
    openConfigured();
    pty.send({0x00, 0xF1, 0xFF, 0x0D, 0x0A, 0x11, 0x13, 0x04});  // no byte value is special
    EXPECT_EQ(port->receiveByte(50), 0x00);
    const auto start = Clock::now();
    for (std::uint8_t expected : {0xF1, 0xFF, 0x0D, 0x0A, 0x11, 0x13, 0x04})
        EXPECT_EQ(port->receiveByte(1000), expected);
    // Waiting for any of them would take a second.
    EXPECT_LT(Clock::now() - start, std::chrono::milliseconds(500));
}

TEST_F(SerialPortTest, PurgeDiscardsFetchedAndPendingBytes) {
    openConfigured();
    pty.send({1, 2, 3});
    EXPECT_EQ(port->receiveByte(50), 1);  // 2 and 3 now wait in the read-ahead buffer
    pty.send({4, 5});                     // and these in the device
    port->purge();
    EXPECT_THROW((void)port->receiveByte(20), ESerialError);
    pty.send({6});
    EXPECT_EQ(port->receiveByte(50), 6);
}

TEST_F(SerialPortTest, SentBytesReachTheDeviceUnchanged) {
    openConfigured();
    for (std::uint8_t b : {0xF0, 0x0A, 0x0D, 0x11, 0x13, 0x00, 0xFF}) port->sendByte(b);
    EXPECT_EQ(pty.drain(), (std::vector<std::uint8_t>{0xF0, 0x0A, 0x0D, 0x11, 0x13, 0x00, 0xFF}));
}

TEST_F(SerialPortTest, OpenDiscardsWhatWasPendingBefore) {
    port->open(pty.path());
    pty.send({9, 9});
    port->close();
    pty.send({7});
    openConfigured();
    pty.send({8});
    EXPECT_EQ(port->receiveByte(50), 8);
}

// A device that goes away is released by the first operation that meets it; a
// device that is only silent keeps its port open.
TEST(SerialPortVanishing, TheFirstOperationOnAVanishedDeviceReleasesIt) {
    struct Row {
        const char* name;
        bool hangUp;
        std::function<void(SerialPort&)> op;
        int code;
    };
    const Row rows[] = {
        {"purge", true, [](SerialPort& p) { p.purge(); }, EIO},
        {"send", true, [](SerialPort& p) { p.sendByte(0xF0); }, EIO},
        {"receive", true, [](SerialPort& p) { (void)p.receiveByte(50); }, EIO},
        {"receive from a silent device", false, [](SerialPort& p) { (void)p.receiveByte(20); },
         kErrorTimeout},
    };
    for (const Row& row : rows) {
        PseudoTerminal pty;
        auto port = makeTestSerialPort();
        port->open(pty.path());
        port->configure(38400, 8, SerialPort::Parity::None, 0, false, false);
        const std::size_t open = openDescriptors();
        if (row.hangUp) pty.hangUp();
        const auto e = failureOf<ESerialError>([&] { row.op(*port); }, row.name);
        EXPECT_EQ(e ? e->code() : 0, row.code) << row.name;
        EXPECT_EQ(port->isOpen(), !row.hangUp) << row.name;
        EXPECT_EQ(port->hasVanished(), row.hangUp) << row.name;
        // The test's own two ends are gone too.
        EXPECT_EQ(openDescriptors(), row.hangUp ? open - 3 : open) << row.name;
        if (!row.hangUp) continue;
        EXPECT_NO_THROW(port->close()) << row.name;  // nothing left to close
        EXPECT_FALSE(port->hasVanished()) << row.name;
    }
}

TEST_F(SerialPortTest, CloseOfAVanishedDeviceReleasesItAndReportsNothing) {
    const std::size_t before = openDescriptors();
    openConfigured();
    pty.hangUp();
    EXPECT_NO_THROW(port->close());  // it has nothing left to discard
    EXPECT_FALSE(port->isOpen());
    EXPECT_EQ(openDescriptors(), before - 2);  // the test's own two ends are gone too
    EXPECT_NO_THROW(port->close());
}

TEST(SerialPortListing, AppendsWithoutClearingInAStableOrder) {
    auto port = makeTestSerialPort();
    std::vector<std::string> first{"keep"};
    port->appendPortNames(first);
    ASSERT_EQ(first.front(), "keep");
    std::vector<std::string> twice;
    port->appendPortNames(twice);
    port->appendPortNames(twice);
    ASSERT_EQ(twice.size() % 2, 0u);
    const std::size_t n = twice.size() / 2;
    EXPECT_TRUE(std::equal(twice.begin(), twice.begin() + n, twice.begin() + n));
    EXPECT_TRUE(std::equal(first.begin() + 1, first.end(), twice.begin(), twice.begin() + n));
    for (const auto& name : twice) {
        EXPECT_EQ(name.rfind("/dev/tty", 0), 0u) << name;
        EXPECT_EQ(::access(name.c_str(), F_OK), 0) << name;  // only devices that exist
    }
}

}  // namespace
