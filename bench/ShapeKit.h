// A kit for benchmarks that answers at once, its sensor readings taken from the
// shape source of the fixture being measured, so that the polled points carry
// on the shape that the history was filled with.
#pragma once

#include <mutex>

#include "BoardModel.h"
#include "FrameParser.h"
#include "PtyPeer.h"
#include "ShapeSource.h"

class ShapeKit {
  public:
    const std::string& devicePath() const { return peer_.devicePath(); }

    // Sensor replies come from source from now on; the caller keeps it alive.
    void setSource(ShapeSource* source) {
        std::lock_guard lock(mutex_);
        source_ = source;
    }

  private:
    std::vector<std::uint8_t> onByte(std::uint8_t byte) {
        const auto frame = parser_.feed(byte);
        if (!frame) return {};
        std::lock_guard lock(mutex_);
        if (frame->command == 0x11 && source_)
            return BoardModel::sensorReply(source_->nextReadings());
        return {0xF1};
    }

    std::mutex mutex_;
    ShapeSource* source_ = nullptr;
    FrameParser parser_;
    PtyPeer peer_{[this](std::uint8_t byte) { return onByte(byte); }, PtyPeer::Pacing{}};
};
