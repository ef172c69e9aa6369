// The kit protocol as the board's side of the wire names it: the start byte of a
// request, the commands, the acknowledge, and the encoding of a sensor reply.
// The peer keeps its own names, apart from the client's, so that it stays an
// independent check of the client.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace peer {

inline constexpr std::uint8_t kStart = 0xF0;
inline constexpr std::uint8_t kAcknowledge = 0xF1;

inline constexpr std::uint8_t kPing = 0x00;
inline constexpr std::uint8_t kReadSensors = 0x11;
inline constexpr std::uint8_t kReadInputs = 0x40;
inline constexpr std::uint8_t kWriteOutputs = 0x41;
inline constexpr std::uint8_t kSetServo = 0x42;
inline constexpr std::uint8_t kServoOff = 0x43;

// Data bytes that follow a command; unknown commands carry none.
constexpr std::size_t dataLength(std::uint8_t command) {
    switch (command) {
        case kReadInputs:
        case kServoOff:
            return 1;
        case kWriteOutputs:
        case kSetServo:
            return 2;
        default:
            return 0;
    }
}

// A sensor reply: the length of the data (16 bits, high byte first), the data,
// then the acknowledge.
std::vector<std::uint8_t> sensorReply(const std::vector<std::uint8_t>& data);

// The data of a sensor reply: each reading in two bytes, high byte first.
template <typename Readings>
std::vector<std::uint8_t> sensorData(const Readings& readings) {
    std::vector<std::uint8_t> data;
    for (const std::uint16_t r : readings) {
        data.push_back(static_cast<std::uint8_t>(r >> 8));
        data.push_back(static_cast<std::uint8_t>(r & 0xFF));
    }
    return data;
}

}  // namespace peer
