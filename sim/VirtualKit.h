// A virtual RQT7100 on a pseudo-terminal: the board model answering the kit
// protocol through a paced pseudo-terminal peer.
#pragma once

#include <chrono>
#include <functional>
#include <mutex>
#include <string>

#include "BoardModel.h"
#include "FramePeer.h"

class VirtualKit {
  public:
    // Told of every request frame before it is answered, on the kit's thread.
    using FrameObserver = std::function<void(const Frame&)>;

    // With rows, the sensors send them in turn (BoardModel::replay).
    explicit VirtualKit(PtyPeer::Pacing pacing = PtyPeer::kSerialLine,
                        std::vector<ReplayRow> replay = {}, FrameObserver observer = {});

    const std::string& devicePath() const { return peer_.devicePath(); }

    // A copy of the board's state, safe to take while the kit serves.
    BoardModel board() const;

  private:
    std::vector<std::uint8_t> answer(const Frame& frame);

    mutable std::mutex mutex_;
    BoardModel board_;
    FrameObserver observer_;
    const std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
    FramePeer peer_;  // last: it serves from construction on, using the members above
};
