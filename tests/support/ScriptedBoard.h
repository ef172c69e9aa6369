// A kit for tests on a real pseudo-terminal: it records every request frame and
// answers as the test scripts it. By default it acknowledges every command,
// reports input byte 0 and eight sensor readings of 0.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "FramePeer.h"

class ScriptedBoard {
  public:
    using Answer = std::function<std::vector<std::uint8_t>(const Frame&)>;

    explicit ScriptedBoard(PtyPeer::Pacing pacing = {});

    const std::string& devicePath() const { return peer_.devicePath(); }

    // Replaces the default answers; the function runs on the kit's thread.
    void setAnswer(Answer answer);
    // A silent kit records requests but answers none.
    void setSilent(bool silent);
    void setInputByte(std::uint8_t value);
    // The sensor reply's data bytes; the length prefix and acknowledge are added.
    void setSensorData(std::vector<std::uint8_t> data);
    // The same from readings, each sent high byte first.
    void setSensorReadings(const std::vector<std::uint16_t>& readings);
    // Commands that get a wrong acknowledge (0x00) instead of their reply.
    void setFailing(std::vector<std::uint8_t> commands);

    using Clock = std::chrono::steady_clock;
    // When the last request byte came in, and when each reply byte since went out.
    Clock::time_point lastReceived() const;
    std::vector<Clock::time_point> writes() const;

    std::vector<Frame> frames() const;
    std::vector<std::uint8_t> bytes() const;     // everything received, junk included
    std::vector<std::uint8_t> commands() const;  // the command byte of each frame
    void clearFrames();

  private:
    void record(std::uint8_t byte);
    void recordWrite();
    std::vector<std::uint8_t> respond(const Frame& frame);
    std::vector<std::uint8_t> defaultAnswer(const Frame& frame) const;

    mutable std::mutex mutex_;
    std::vector<Frame> frames_;
    std::vector<std::uint8_t> bytes_;
    Clock::time_point lastReceived_;
    std::vector<Clock::time_point> writes_;
    Answer answer_;
    bool silent_ = false;
    std::uint8_t inputByte_ = 0;
    std::vector<std::uint8_t> sensorData_ = std::vector<std::uint8_t>(16, 0);
    std::vector<std::uint8_t> failing_;
    FramePeer peer_;  // last: it serves from construction on
};

// Request bytes of a frame, as the client wrote them.
std::vector<std::uint8_t> wireBytes(const Frame& frame);
