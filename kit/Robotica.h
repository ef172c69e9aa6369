// TKit: the link to the RQT7100 controller board and its command protocol.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "SerialPort.h"

using DynByteArray = std::vector<std::uint8_t>;
using DynIntegerArray = std::vector<std::int32_t>;

// The one failure of a kit exchange; it carries only its message.
class EKitCommunication : public std::runtime_error {
  public:
    explicit EKitCommunication(const std::string& message) : std::runtime_error(message) {}
};

class TKit {
  public:
    static constexpr int kBaudRate = 38400;
    static constexpr int kDataBits = 8;
    static constexpr std::int32_t kReceiveTimeoutMs = 50;
    // Bounds that keep a stray device or a flood of junk from holding the caller:
    // a longer length-prefixed reply is refused as soon as its length is read, and
    // no exchange waits past its time limit, whatever the line carries.
    static constexpr std::int32_t kMaxReplyLength = 64;
    static constexpr std::int32_t kExchangeLimitMs = 1000;

    static constexpr std::uint8_t kRequestStart = 0xF0;
    static constexpr std::uint8_t kAcknowledge = 0xF1;

    static constexpr std::uint8_t kCommandPing = 0x00;
    static constexpr std::uint8_t kCommandReadSensors = 0x11;
    static constexpr std::uint8_t kCommandReadDigitalInputs = 0x40;
    static constexpr std::uint8_t kCommandWriteDigitalOutputs = 0x41;
    static constexpr std::uint8_t kCommandSetServo = 0x42;
    static constexpr std::uint8_t kCommandServoOff = 0x43;

    TKit();
    explicit TKit(std::unique_ptr<SerialPort> serial);
    virtual ~TKit();

    TKit(const TKit&) = delete;
    TKit& operator=(const TKit&) = delete;

    // Link
    void Connect(const std::string& port);
    void Disconnect();
    void ListPorts(std::vector<std::string>& list);
    // Appends a description of each port ListPorts names, in its order; Connect
    // takes the description's path.
    void DescribePorts(std::vector<PortDescription>& list);
    void SendByte(std::uint8_t value);
    void SendBytes(const DynByteArray& data);
    std::uint8_t ReceiveByte();
    void ReceiveBytes(DynByteArray& data, std::int32_t count);
    void Purge();
    // Whether the port's device went away during an exchange (unplugged, or its far
    // end closed). The port was released then and counts as closed; Connect with
    // the same name opens it again once the device is back. False again after the
    // next Connect or Disconnect.
    bool PortVanished() const;

    // Exchanges; each raises EKitCommunication on any failure
    void SendCommand(std::uint8_t command);
    void SendCommandData(std::uint8_t command, const DynByteArray& data);
    // A negative count expects a reply prefixed with its 16-bit big-endian length.
    void QueryData(std::uint8_t command, const DynByteArray& data, DynByteArray& reply,
                   std::int32_t count);
    void Query(std::uint8_t command, DynByteArray& reply, std::int32_t count);
    void QueryVariable(std::uint8_t command, DynByteArray& reply);

    // Commands
    void Ping();
    bool IsConnected();
    void ReadSensors(DynIntegerArray& values);
    std::uint8_t ReadDigitalInputs(std::uint8_t port);
    void WriteDigitalOutputs(std::uint8_t port, std::uint8_t mask);
    void SetServo(std::uint8_t servo, std::uint8_t position);
    void ServoOff(std::uint8_t servo);

    // Receive timeout in milliseconds: 0 until the first successful Connect, then 50.
    std::int32_t GetTimeout() const { return Timeout; }

  private:
    using Deadline = std::chrono::steady_clock::time_point;

    void Exchange(std::uint8_t command, const DynByteArray* data, DynByteArray* reply,
                  std::int32_t count);
    // ReceiveByte and ReceiveBytes within an exchange: each wait is the Timeout,
    // cut short where it would pass the deadline.
    std::uint8_t ReceiveByteBefore(Deadline deadline);
    void ReceiveBytesBefore(DynByteArray& data, std::int32_t count, Deadline deadline);

    std::unique_ptr<SerialPort> Serial;
    std::int32_t Timeout = 0;
};

// "Erro enviando comando: 0x%2X" for the given command code.
std::string kitErrorMessage(std::uint8_t command);
