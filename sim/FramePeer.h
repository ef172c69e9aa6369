// A pseudo-terminal peer that speaks in whole request frames: the bytes a client
// writes are split into frames, and each frame goes to a responder whose reply
// is written back, paced like a serial line. Everything runs on the peer's thread.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "FrameParser.h"
#include "PtyPeer.h"

class FramePeer {
  public:
    using Responder = std::function<std::vector<std::uint8_t>(const Frame&)>;
    // Sees every byte received, junk between frames included.
    using ByteObserver = std::function<void(std::uint8_t)>;

    // Opens the pseudo-terminal and starts serving; fails with std::system_error.
    FramePeer(Responder responder, PtyPeer::Pacing pacing, ByteObserver observer = {},
              PtyPeer::WriteObserver written = {});

    const std::string& devicePath() const { return peer_.devicePath(); }

  private:
    std::vector<std::uint8_t> onByte(std::uint8_t byte);

    Responder responder_;
    ByteObserver observer_;
    FrameParser parser_;
    PtyPeer peer_;  // last: it serves from construction on
};
