#include "FrameParser.h"

namespace {
constexpr std::uint8_t kStart = 0xF0;
}

std::size_t FrameParser::dataLength(std::uint8_t command) {
    switch (command) {
        case 0x40:
        case 0x43:
            return 1;
        case 0x41:
        case 0x42:
            return 2;
        default:
            return 0;
    }
}

std::optional<Frame> FrameParser::feed(std::uint8_t byte) {
    switch (state_) {
        case State::Idle:
            if (byte == kStart) state_ = State::Command;
            return std::nullopt;
        case State::Command:
            frame_ = Frame{byte, {}};
            state_ = State::Data;
            break;
        case State::Data:
            frame_.data.push_back(byte);
            break;
    }
    if (frame_.data.size() < dataLength(frame_.command)) return std::nullopt;
    state_ = State::Idle;
    return std::move(frame_);
}
