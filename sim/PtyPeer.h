// The far end of a pseudo-terminal, served on a thread of its own: every byte a
// client writes to the terminal goes to a responder, and what the responder
// gives back is written to the client, paced like a serial line.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "ServedPty.h"

class PtyPeer {
  public:
    using Responder = std::function<std::vector<std::uint8_t>(std::uint8_t)>;
    // Told on the peer's thread as soon as each reply byte has been written.
    using WriteObserver = std::function<void()>;

    struct Pacing {
        std::chrono::microseconds reaction{0};  // before the first byte of a reply
        std::chrono::microseconds perByte{0};   // 38400 baud takes about 260 us a byte
    };

    static constexpr Pacing kSerialLine{std::chrono::microseconds(500),
                                        std::chrono::microseconds(260)};

    // Opens the pseudo-terminal and starts serving; fails with std::system_error.
    PtyPeer(Responder responder, Pacing pacing, WriteObserver written = {});

    PtyPeer(const PtyPeer&) = delete;
    PtyPeer& operator=(const PtyPeer&) = delete;

    // The terminal's device path, for a client to open.
    const std::string& devicePath() const { return pty_.path(); }

  private:
    void serve();
    void reply(const std::vector<std::uint8_t>& bytes);

    Responder responder_;
    Pacing pacing_;
    WriteObserver written_;
    ServedPty pty_;  // last, so that its thread stops before the rest goes
};
