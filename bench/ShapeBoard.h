// A kit for benchmarks that answers at once, its sensor readings taken from the
// shape source of the fixture being measured, so that the polled points carry
// on the shape that the history was filled with.
#pragma once

#include <mutex>

#include "FramePeer.h"
#include "PeerProtocol.h"
#include "ShapeSource.h"

class ShapeBoard {
  public:
    const std::string& devicePath() const { return peer_.devicePath(); }

    // Sensor replies come from source from now on; the caller keeps it alive.
    void setSource(ShapeSource* source) {
        std::lock_guard lock(mutex_);
        source_ = source;
    }

  private:
    std::vector<std::uint8_t> answer(const Frame& frame) {
        std::lock_guard lock(mutex_);
        if (frame.command == peer::kReadSensors && source_)
            return peer::sensorReply(peer::sensorData(source_->nextReadings()));
        return {peer::kAcknowledge};
    }

    std::mutex mutex_;
    ShapeSource* source_ = nullptr;
    FramePeer peer_{[this](const Frame& frame) { return answer(frame); }, PtyPeer::Pacing{}};
};
