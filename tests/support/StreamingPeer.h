// A device on a pseudo-terminal that streams bytes at a steady rate, whatever the
// client sends: a stray device on the kit's port, or a kit gone mad. Every time a
// request arrives the stream starts over, so a script can answer each request
// with a stream of its own.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "ServedPty.h"

class StreamingPeer {
  public:
    // Byte number sinceRequest of the stream that follows the latest request;
    // total counts every byte streamed so far.
    using Script = std::function<std::uint8_t(std::size_t sinceRequest, std::size_t total)>;

    // With waitForRequest the peer stays silent until the first request arrives.
    StreamingPeer(Script script, double bytesPerSecond, bool waitForRequest);

    StreamingPeer(const StreamingPeer&) = delete;
    StreamingPeer& operator=(const StreamingPeer&) = delete;

    const std::string& devicePath() const { return pty_.path(); }

  private:
    void serve();

    Script script_;
    double bytesPerSecond_;
    bool waitForRequest_;
    ServedPty pty_;  // last, so that its thread stops before the rest goes
};
