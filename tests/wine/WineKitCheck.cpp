// The kit layer on the Windows serial facility, run under Wine against the
// virtual kit, whose pseudo-terminal the script maps to COM5. Built with a
// cross compiler from the kit's own sources; prints one line a check and exits
// with 1 when any failed.
#include <chrono>
#include <cstdio>
#include <exception>
#include <functional>
#include <string>

#include "Robotica.h"

namespace {

int failures = 0;

void check(bool ok, const std::string& what) {
    std::printf("%s: %s\n", ok ? "ok" : "FAILED", what.c_str());
    if (!ok) ++failures;
}

// The failure that action raises, or none.
struct Raised {
    bool any = false;
    int code = 0;
    std::string message;
};

Raised raisedBy(const std::function<void()>& action) {
    try {
        action();
    } catch (const ESerialError& e) {
        return {true, e.code(), e.what()};
    } catch (const std::exception& e) {
        return {true, -1, e.what()};
    }
    return {};
}

bool hasTheMessageForm(const Raised& r) {
    const std::string head = "Communication error " + std::to_string(r.code) + ": ";
    return r.message.rfind(head, 0) == 0 && r.message.size() > head.size();
}

}  // namespace

int main(int argc, char** argv) {
    const std::string port = argc > 1 ? argv[1] : "COM5";
    const std::string missing = argc > 2 ? argv[2] : "COM42";
    try {
        TKit kit;
        std::vector<std::string> ports;
        kit.ListPorts(ports);
        std::string listed;
        bool found = false;
        for (const auto& p : ports) {
            listed += " " + p;
            found = found || p == port;
        }
        check(found, "the port list holds " + port + ":" + listed);

        const Raised closed = raisedBy([&] { (void)kit.ReceiveByte(); });
        check(closed.code == kErrorNotConnected && hasTheMessageForm(closed) &&
                  closed.message == "Communication error 9994: Instance not yet connected",
              "a receive on a closed port: " + closed.message);

        const Raised absent = raisedBy([&] { kit.Connect(missing); });
        check(absent.code == 2 && hasTheMessageForm(absent),
              "opening " + missing + ", which does not exist: " + absent.message);

        kit.Connect(port);
        check(kit.GetTimeout() == TKit::kReceiveTimeoutMs, "Connect sets the 50 ms timeout");
        check(kit.IsConnected(), "the kit answers a ping");

        DynIntegerArray values;
        kit.ReadSensors(values);
        bool inRange = values.size() == 8;
        for (const auto v : values) inRange = inRange && v >= 0 && v <= 1023;
        check(inRange, "eight sensor readings of 0 to 1023, got " + std::to_string(values.size()));

        for (const std::uint8_t mask : {0x00, 0x01, 0x5A, 0x80, 0xFF}) {
            kit.WriteDigitalOutputs(0, mask);
            const std::uint8_t inputs = kit.ReadDigitalInputs(0);
            check(inputs == mask, "outputs " + std::to_string(mask) +
                                      " come back on the inputs as " + std::to_string(inputs));
        }

        // Sensor 2 follows servo I's position.
        kit.SetServo(0, 255);
        kit.ReadSensors(values);
        check(values.size() == 8 && values[2] > 850,
              "servo I at 255: sensor 2 reads " + std::to_string(values.at(2)));
        kit.SetServo(0, 0);
        kit.ReadSensors(values);
        check(values.size() == 8 && values[2] < 170,
              "servo I at 0: sensor 2 reads " + std::to_string(values.at(2)));
        check(!raisedBy([&] { kit.ServoOff(0); }).any, "servo I switched off");

        kit.Purge();
        const auto start = std::chrono::steady_clock::now();
        const Raised silent = raisedBy([&] { (void)kit.ReceiveByte(); });
        const auto waited = std::chrono::duration_cast<std::chrono::milliseconds>(
                                std::chrono::steady_clock::now() - start)
                                .count();
        check(silent.code == kErrorTimeout && hasTheMessageForm(silent) && waited >= 40 &&
                  waited < 1000,
              "a receive with nothing sent fails after " + std::to_string(waited) +
                  " ms: " + silent.message);
        kit.Disconnect();

        // A port whose line settings are refused stays open, and a receive on it
        // still waits its own time, not until a whole buffer has come.
        auto serial = makeSystemSerialPort();
        serial->open(port);
        const Raised refused = raisedBy(
            [&] { serial->configure(38400, 9, SerialPort::Parity::None, 0, false, false); });
        check(refused.any && serial->isOpen(),
              "nine data bits are refused, the port stays open: " + refused.message);
        const auto asked = std::chrono::steady_clock::now();
        const Raised after = raisedBy([&] { (void)serial->receiveByte(50); });
        const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(
                              std::chrono::steady_clock::now() - asked)
                              .count();
        check(after.code == kErrorTimeout && took < 1000,
              "then a receive fails after " + std::to_string(took) + " ms: " + after.message);
        serial->close();
        // Not checked here: a port held by another program. Wine lets a second
        // program open the same COM port, where Windows refuses it.
    } catch (const std::exception& e) {
        check(false, std::string("unexpected failure: ") + e.what());
    }
    std::printf("%d failed\n", failures);
    return failures == 0 ? 0 : 1;
}
