#include "ScriptedBoard.h"

#include <algorithm>

#include "PeerProtocol.h"
#include "PromptThread.h"

ScriptedBoard::ScriptedBoard(PtyPeer::Pacing pacing)
    : peer_([this](const Frame& frame) { return respond(frame); }, pacing,
            [this](std::uint8_t byte) { record(byte); }, [this] { recordWrite(); }) {}

void ScriptedBoard::setAnswer(Answer answer) {
    std::lock_guard lock(mutex_);
    answer_ = std::move(answer);
}

void ScriptedBoard::setSilent(bool silent) {
    std::lock_guard lock(mutex_);
    silent_ = silent;
}

void ScriptedBoard::setInputByte(std::uint8_t value) {
    std::lock_guard lock(mutex_);
    inputByte_ = value;
}

void ScriptedBoard::setSensorData(std::vector<std::uint8_t> data) {
    std::lock_guard lock(mutex_);
    sensorData_ = std::move(data);
}

void ScriptedBoard::setSensorReadings(const std::vector<std::uint16_t>& readings) {
    setSensorData(peer::sensorData(readings));
}

void ScriptedBoard::setFailing(std::vector<std::uint8_t> commands) {
    std::lock_guard lock(mutex_);
    failing_ = std::move(commands);
}

std::vector<Frame> ScriptedBoard::frames() const {
    std::lock_guard lock(mutex_);
    return frames_;
}

std::vector<std::uint8_t> ScriptedBoard::bytes() const {
    std::lock_guard lock(mutex_);
    return bytes_;
}

std::vector<std::uint8_t> ScriptedBoard::commands() const {
    std::vector<std::uint8_t> result;
    // Copies the frames under the lock, then reads the commands from the copy without it.
    for (const auto& frame : frames()) result.push_back(frame.command);
    return result;
}

void ScriptedBoard::clearFrames() {
    std::lock_guard lock(mutex_);
    frames_.clear();
    bytes_.clear();
}

ScriptedBoard::Clock::time_point ScriptedBoard::lastReceived() const {
    std::lock_guard lock(mutex_);
    return lastReceived_;
}

std::vector<ScriptedBoard::Clock::time_point> ScriptedBoard::writes() const {
    std::lock_guard lock(mutex_);
    return writes_;
}

void ScriptedBoard::recordWrite() {
    const auto now = Clock::now();
    std::lock_guard lock(mutex_);
    writes_.push_back(now);
}

void ScriptedBoard::record(std::uint8_t byte) {
    // On the serving thread, before its first reply: from then on it answers promptly.
    static thread_local const bool prompt = (promptThisThread(), true);
    (void)prompt;
    // Stamped before taking the lock, so waiting for the test thread does not shift the time.
    const auto now = Clock::now();
    std::lock_guard lock(mutex_);
    bytes_.push_back(byte);
    // A request starts the count of the reply's bytes afresh.
    lastReceived_ = now;
    writes_.clear();
}

std::vector<std::uint8_t> ScriptedBoard::respond(const Frame& frame) {
    std::lock_guard lock(mutex_);
    frames_.push_back(frame);
    // The frame is kept even when silent, so a test still sees requests that got no reply.
    if (silent_) return {};
    if (answer_) return answer_(frame);
    return defaultAnswer(frame);
}

std::vector<std::uint8_t> ScriptedBoard::defaultAnswer(const Frame& frame) const {
    // Checked before the switch, so a failing command gets a lone 0x00 even when it is a sensor
    // read.
    if (std::find(failing_.begin(), failing_.end(), frame.command) != failing_.end()) return {0x00};
    switch (frame.command) {
        case peer::kReadSensors:
            return peer::sensorReply(sensorData_);
        case peer::kReadInputs:
            // The input byte comes before the acknowledge.
            return {inputByte_, peer::kAcknowledge};
        default:
            return {peer::kAcknowledge};
    }
}

// Only the start byte and command precede the data: a frame with two data bytes gives four bytes.
std::vector<std::uint8_t> wireBytes(const Frame& frame) {
    std::vector<std::uint8_t> bytes;
    bytes.reserve(2 + frame.data.size());
    bytes.push_back(peer::kStart);
    bytes.push_back(frame.command);
    bytes.insert(bytes.end(), frame.data.begin(), frame.data.end());
    return bytes;
}
