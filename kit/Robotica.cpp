/*
 * Drives the kit over a serial facility with one exchange per command: purge the line, send a
 * start byte, the command and any data, read a fixed-size or length-prefixed reply, then require
 * an acknowledge byte. All reads of an exchange share one deadline, and each byte waits at most
 * the shorter of Timeout and what remains of it. Any failure inside an exchange reaches the caller
 * as EKitCommunication naming the command, and the named commands only shape data around that
 * exchange.
 */
#include "Robotica.h"

#include <algorithm>
#include <cstdio>

// The width pads with spaces, not zeros: command 0xA3 gives "0xA3" but 0x05 gives "0x 5". Eight
// bytes hold the longest form, which is five with the terminator.
std::string kitErrorMessage(std::uint8_t command) {
    char code[8];
    std::snprintf(code, sizeof code, "0x%2X", static_cast<unsigned>(command));
    return std::string("Erro enviando comando: ") + code;
}

TKit::TKit() : TKit(makeSystemSerialPort()) {}

TKit::TKit(std::unique_ptr<SerialPort> serial) : Serial(std::move(serial)) {}

TKit::~TKit() = default;

void TKit::Connect(const std::string& port) {
    // Closing first lets Connect switch ports without a separate Disconnect.
    if (Serial->isOpen()) Serial->close();
    Serial->open(port);
    Serial->configure(kBaudRate, kDataBits, SerialPort::Parity::None, 0, false, false);
    Timeout = kReceiveTimeoutMs;
}

void TKit::Disconnect() {
    if (Serial->isOpen()) Serial->close();
}

void TKit::ListPorts(std::vector<std::string>& list) {
    Serial->appendPortNames(list);
}

void TKit::DescribePorts(std::vector<PortDescription>& list) {
    Serial->appendPortDescriptions(list);
}

void TKit::SendByte(std::uint8_t value) {
    Serial->sendByte(value);
}

void TKit::SendBytes(const DynByteArray& data) {
    for (const std::uint8_t value : data) SendByte(value);
}

std::uint8_t TKit::ReceiveByte() {
    return Serial->receiveByte(Timeout);
}

void TKit::ReceiveBytes(DynByteArray& data, std::int32_t count) {
    // A zero or negative count yields an empty array and reads nothing.
    data.resize(count > 0 ? static_cast<std::size_t>(count) : 0);
    for (auto& value : data) value = ReceiveByte();
}

void TKit::Purge() {
    Serial->purge();
}

bool TKit::PortVanished() const {
    return Serial->hasVanished();
}

std::uint8_t TKit::ReceiveByteBefore(Deadline deadline) {
    // Rounding up keeps a fraction of a millisecond from becoming a zero wait. With Timeout 100
    // and 40 ms left, the byte waits 40 ms; a deadline already passed throws before reading.
    const auto left =
        std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) throw timeoutError();
    return Serial->receiveByte(static_cast<int>(std::min<std::int64_t>(Timeout, left.count())));
}

void TKit::ReceiveBytesBefore(DynByteArray& data, std::int32_t count, Deadline deadline) {
    data.resize(count > 0 ? static_cast<std::size_t>(count) : 0);
    for (auto& value : data) value = ReceiveByteBefore(deadline);
}

void TKit::Exchange(std::uint8_t command, const DynByteArray* data, DynByteArray* reply,
                    std::int32_t count) {
    // Fixed once, before the purge, so the whole exchange, not each byte, is held to
    // kExchangeLimitMs.
    const Deadline deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(kExchangeLimitMs);
    try {
        Purge();
        SendByte(kRequestStart);
        SendByte(command);
        if (data) SendBytes(*data);
        if (reply) {
            if (count < 0) {
                DynByteArray length;
                ReceiveBytesBefore(length, 2, deadline);
                // The length is big-endian: bytes 0x01 0x2C give a reply of 300 bytes.
                count = length[0] * 256 + length[1];
                // Refused before any of it is read; the next exchange's purge clears the line.
                if (count > kMaxReplyLength) throw EKitCommunication(kitErrorMessage(command));
            }
            ReceiveBytesBefore(*reply, count, deadline);
        }
        if (ReceiveByteBefore(deadline) != kAcknowledge)
            throw EKitCommunication(kitErrorMessage(command));
    } catch (...) {
        // Every failure, including the errors thrown above and timeouts, is rethrown as one
        // EKitCommunication naming the command, so callers catch a single type.
        throw EKitCommunication(kitErrorMessage(command));
    }
}

void TKit::SendCommand(std::uint8_t command) {
    Exchange(command, nullptr, nullptr, 0);
}

void TKit::SendCommandData(std::uint8_t command, const DynByteArray& data) {
    Exchange(command, &data, nullptr, 0);
}

void TKit::QueryData(std::uint8_t command, const DynByteArray& data, DynByteArray& reply,
                     std::int32_t count) {
    Exchange(command, &data, &reply, count);
}

void TKit::Query(std::uint8_t command, DynByteArray& reply, std::int32_t count) {
    Exchange(command, nullptr, &reply, count);
}

void TKit::QueryVariable(std::uint8_t command, DynByteArray& reply) {
    Query(command, reply, -1);
}

void TKit::Ping() {
    SendCommand(kCommandPing);
}

bool TKit::IsConnected() {
    try {
        Ping();
        return true;
    } catch (...) {
        return false;
    }
}

void TKit::ReadSensors(DynIntegerArray& values) {
    DynByteArray reply;
    QueryVariable(kCommandReadSensors, reply);
    // Values are big-endian byte pairs; an odd trailing byte is dropped, so a five-byte reply
    // gives two values.
    values.resize(reply.size() / 2);
    for (std::size_t i = 0; i < values.size(); ++i)
        values[i] = reply[2 * i] * 256 + reply[2 * i + 1];
}

std::uint8_t TKit::ReadDigitalInputs(std::uint8_t port) {
    DynByteArray reply;
    QueryData(kCommandReadDigitalInputs, DynByteArray{port}, reply, 1);
    return reply[0];
}

void TKit::WriteDigitalOutputs(std::uint8_t port, std::uint8_t mask) {
    SendCommandData(kCommandWriteDigitalOutputs, DynByteArray{port, mask});
}

void TKit::SetServo(std::uint8_t servo, std::uint8_t position) {
    SendCommandData(kCommandSetServo, DynByteArray{servo, position});
}

void TKit::ServoOff(std::uint8_t servo) {
    SendCommandData(kCommandServoOff, DynByteArray{servo});
}
