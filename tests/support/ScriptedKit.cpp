/*
 * Each byte the peer receives goes to onByte on the peer's thread, and the bytes it returns are
 * the reply. Every setter and reader takes the same mutex, so a test can script answers and read
 * recordings while bytes arrive. onByte keeps every raw byte and each frame the parser completes.
 * It then answers in priority order: nothing when silent, the scripted answer when one is set,
 * otherwise the default reply.
 */
#include "ScriptedKit.h"

#include <algorithm>

ScriptedKit::ScriptedKit(PtyPeer::Pacing pacing)
    : peer_([this](std::uint8_t byte) { return onByte(byte); }, pacing) {}

void ScriptedKit::setAnswer(Answer answer) {
    std::lock_guard lock(mutex_);
    answer_ = std::move(answer);
}

void ScriptedKit::setSilent(bool silent) {
    std::lock_guard lock(mutex_);
    silent_ = silent;
}

void ScriptedKit::setInputByte(std::uint8_t value) {
    std::lock_guard lock(mutex_);
    inputByte_ = value;
}

void ScriptedKit::setSensorData(std::vector<std::uint8_t> data) {
    std::lock_guard lock(mutex_);
    sensorData_ = std::move(data);
}

// Each reading becomes two bytes, high first: {0x0102, 700} gives 01 02 02 BC.
void ScriptedKit::setSensorReadings(const std::vector<std::uint16_t>& readings) {
    std::vector<std::uint8_t> data;
    for (auto r : readings) {
        data.push_back(static_cast<std::uint8_t>(r >> 8));
        data.push_back(static_cast<std::uint8_t>(r & 0xFF));
    }
    setSensorData(std::move(data));
}

void ScriptedKit::setFailing(std::vector<std::uint8_t> commands) {
    std::lock_guard lock(mutex_);
    failing_ = std::move(commands);
}

std::vector<Frame> ScriptedKit::frames() const {
    std::lock_guard lock(mutex_);
    return frames_;
}

std::vector<std::uint8_t> ScriptedKit::bytes() const {
    std::lock_guard lock(mutex_);
    return bytes_;
}

std::vector<std::uint8_t> ScriptedKit::commands() const {
    std::vector<std::uint8_t> result;
    // frames() copies under the lock, so this loop walks a snapshot without holding the mutex.
    for (const auto& frame : frames()) result.push_back(frame.command);
    return result;
}

void ScriptedKit::clearFrames() {
    std::lock_guard lock(mutex_);
    frames_.clear();
    // Clears the raw bytes too, so bytes() and frames() start over together.
    bytes_.clear();
}

std::vector<std::uint8_t> ScriptedKit::onByte(std::uint8_t byte) {
    std::lock_guard lock(mutex_);
    bytes_.push_back(byte);
    auto frame = parser_.feed(byte);
    if (!frame) return {};
    frames_.push_back(*frame);
    if (silent_) return {};
    // The scripted answer runs with the mutex held, so it must not call the kit's own locking
    // methods.
    if (answer_) return answer_(*frame);
    return defaultAnswer(*frame);
}

std::vector<std::uint8_t> ScriptedKit::defaultAnswer(const Frame& frame) const {
    // Failing commands are checked before the switch, so a single 0x00 replaces even the sensor
    // and input replies.
    if (std::find(failing_.begin(), failing_.end(), frame.command) != failing_.end()) return {0x00};
    switch (frame.command) {
        case 0x11: {
            // Two-byte length, high first, then the data, then the 0xF1 acknowledge: four data
            // bytes give 00 04 d0 d1 d2 d3 F1.
            std::vector<std::uint8_t> reply{static_cast<std::uint8_t>(sensorData_.size() >> 8),
                                            static_cast<std::uint8_t>(sensorData_.size() & 0xFF)};
            reply.insert(reply.end(), sensorData_.begin(), sensorData_.end());
            reply.push_back(0xF1);
            return reply;
        }
        case 0x40:
            return {inputByte_, 0xF1};
        default:
            return {0xF1};
    }
}

// Rebuilds the request as 0xF0, the command byte, then the frame's data.
std::vector<std::uint8_t> wireBytes(const Frame& frame) {
    std::vector<std::uint8_t> bytes;
    bytes.reserve(2 + frame.data.size());
    bytes.push_back(0xF0);
    bytes.push_back(frame.command);
    bytes.insert(bytes.end(), frame.data.begin(), frame.data.end());
    return bytes;
}
