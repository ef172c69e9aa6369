/*
 * A three-state machine that assembles one frame at a time from single bytes, asking dataLength
 * how many data bytes complete it.
 */
#include "FrameParser.h"

#include "PeerProtocol.h"

std::optional<Frame> FrameParser::feed(std::uint8_t byte) {
    switch (state_) {
        case State::Idle:
            // While idle, any byte other than the start byte is dropped.
            if (byte == peer::kStart) state_ = State::Command;
            return std::nullopt;
        case State::Command:
            frame_ = Frame{byte, {}};
            state_ = State::Data;
            break;
        case State::Data:
            frame_.data.push_back(byte);
            break;
    }
    // A command without data completes on its own byte: F0 00 yields a frame at once, while F0 41
    // waits for two more. A start byte inside the data counts as data.
    if (frame_.data.size() < peer::dataLength(frame_.command)) return std::nullopt;
    state_ = State::Idle;
    return std::move(frame_);
}
