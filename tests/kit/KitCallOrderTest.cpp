// The order in which TKit calls the serial facility, seen through a recording one.
#include <gtest/gtest.h>

#include "Robotica.h"

namespace {

// Records every call it receives as a line of text in the fixture's log. Every receive answers
// 0xF1, so each exchange is acknowledged. It reports one port, "P", and never vanishes.
class RecordingPort : public SerialPort {
  public:
    explicit RecordingPort(std::vector<std::string>& log) : log_(log) {}

    // failOpen throws after logging but before marking the port open, so the port stays closed.
    // failConfigure throws after logging, while the port is still open.
    bool failOpen = false;
    bool failConfigure = false;

    bool isOpen() const override { return open_; }
    void open(const std::string& name) override {
        log_.push_back("open " + name);
        if (failOpen) throw ESerialError(2, "No such file or directory");
        open_ = true;
    }
    // Logged as the line is written: "8N1" for eight data bits, no parity, one stop bit.
    void configure(int baud, int bits, Parity parity, int stop, bool sw, bool hw) override {
        // Example: configure(38400, 8, Parity::None, 0, false, false) logs "configure 38400 8N1".
        // Stop value 0 is written as one stop bit, and any other value as two.
        log_.push_back("configure " + std::to_string(baud) + " " + std::to_string(bits) +
                       static_cast<char>(parity) + (stop == 0 ? "1" : "2") + (sw ? " sw" : "") +
                       (hw ? " hw" : ""));
        if (failConfigure) throw ESerialError(22, "Invalid argument");
    }
    void close() override {
        // Closing a closed port logs nothing, so a Disconnect on a kit that was never connected
        // leaves the log empty.
        if (!open_) return;
        log_.push_back("close");
        open_ = false;
    }
    void sendByte(std::uint8_t b) override { log_.push_back("send " + std::to_string(b)); }
    std::uint8_t receiveByte(int timeout) override {
        log_.push_back("receive " + std::to_string(timeout));
        return 0xF1;
    }
    void purge() override { log_.push_back("purge"); }
    // It appends without clearing, so two calls add "P" twice.
    void appendPortNames(std::vector<std::string>& names) override { names.push_back("P"); }
    void appendPortDescriptions(std::vector<PortDescription>& ports) override {
        PortDescription port;
        port.path = "P";
        port.product = "Board";
        ports.push_back(port);
    }
    bool hasVanished() const override { return false; }

  private:
    // It refers to the fixture's vector. The fixture declares log before kit, so the vector
    // outlives the port that kit owns.
    std::vector<std::string>& log_;
    bool open_ = false;
};

class KitCallOrder : public ::testing::Test {
  protected:
    std::vector<std::string> log;
    // This raw pointer lets the tests set the failure flags after kit has taken ownership through
    // the unique_ptr.
    RecordingPort* port = new RecordingPort(log);
    TKit kit{std::unique_ptr<SerialPort>(port)};
};

TEST_F(KitCallOrder, ConnectWhileOpenClosesFirstThenOpensAndConfigures) {
    kit.Connect("A");
    kit.Connect("B");
    // The second Connect closes "A" before it opens "B". A successful Connect sets the timeout to
    // 50.
    EXPECT_EQ(log, (std::vector<std::string>{"open A", "configure 38400 8N1", "close", "open B",
                                             "configure 38400 8N1"}));
    EXPECT_EQ(kit.GetTimeout(), 50);
}

TEST_F(KitCallOrder, FailedOpenLeavesThePortClosedAndTheTimeoutAsItWas) {
    port->failOpen = true;
    EXPECT_THROW(kit.Connect("A"), ESerialError);
    EXPECT_FALSE(port->isOpen());
    // The timeout is set only after open and configure both succeed, so it keeps the fresh kit's
    // 0.
    EXPECT_EQ(kit.GetTimeout(), 0);
}

TEST_F(KitCallOrder, FailedConfigureLeavesThePortOpenAndTheTimeoutAsItWas) {
    port->failConfigure = true;
    EXPECT_THROW(kit.Connect("A"), ESerialError);
    // A configure failure does not close what open opened.
    EXPECT_TRUE(port->isOpen());
    EXPECT_EQ(kit.GetTimeout(), 0);
}

TEST_F(KitCallOrder, AnExchangePurgesBeforeItSendsAndReceivesWithTheTimeout) {
    kit.Connect("A");
    log.clear();
    kit.SetServo(2, 128);
    // SetServo(2, 128) sends F0 42 02 80, which is 240 66 2 128 in decimal, after a purge. It then
    // receives with the 50 set by Connect.
    EXPECT_EQ(log, (std::vector<std::string>{"purge", "send 240", "send 66", "send 2", "send 128",
                                             "receive 50"}));
}

TEST_F(KitCallOrder, ListPortsAppendsTheFacilitysNamesAndDisconnectIsSafeWhenClosed) {
    std::vector<std::string> names{"x"};
    // The existing "x" is kept, and each call appends.
    kit.ListPorts(names);
    kit.ListPorts(names);
    EXPECT_EQ(names, (std::vector<std::string>{"x", "P", "P"}));
    // The vector starts with one default element, so the facility's description lands at index 1.
    std::vector<PortDescription> described(1);
    kit.DescribePorts(described);
    ASSERT_EQ(described.size(), 2u);
    EXPECT_EQ(described[1].path, "P");
    EXPECT_EQ(described[1].product, "Board");
    EXPECT_NO_THROW(kit.Disconnect());
    // Neither listing call logs anything, and Disconnect finds the port closed, so nothing was
    // recorded.
    EXPECT_TRUE(log.empty());
}

}  // namespace
