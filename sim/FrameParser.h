// Splits the bytes a client sends into request frames: 0xF0, a command and the
// command's data bytes. Bytes before a start byte are skipped.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

struct Frame {
    std::uint8_t command = 0;
    std::vector<std::uint8_t> data;
};

class FrameParser {
  public:
    // Takes one byte; gives a frame when this byte completes one.
    std::optional<Frame> feed(std::uint8_t byte);

  private:
    enum class State { Idle, Command, Data };
    State state_ = State::Idle;
    Frame frame_;
};
