#include "StreamingPeer.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <thread>

#include "PromptThread.h"

StreamingPeer::StreamingPeer(Script script, double bytesPerSecond, bool waitForRequest)
    : script_(std::move(script)),
      bytesPerSecond_(bytesPerSecond),
      waitForRequest_(waitForRequest),
      pty_([this] { serve(); }) {}

void StreamingPeer::serve() {
    promptThisThread();
    using Clock = std::chrono::steady_clock;
    bool streaming = !waitForRequest_;
    std::size_t sinceRequest = 0, total = 0;
    auto origin = Clock::now();  // when byte sinceRequest = 0 was due
    while (!pty_.stopping()) {
        pollfd p{pty_.master(), POLLIN, 0};
        (void)::poll(&p, 1, 1);
        std::uint8_t request[256];
        if (::read(pty_.master(), request, sizeof request) > 0) {
            // A client writes a request byte by byte: the stream starts over once
            // the line has been quiet a moment, not in the middle of a request. On
            // a loaded machine the client's bytes can come several milliseconds
            // apart; the moment is well inside the client's byte wait.
            constexpr auto kQuiet = std::chrono::milliseconds(20);
            streaming = true;
            sinceRequest = 0;
            origin = Clock::now() + kQuiet;
        }
        if (!streaming || Clock::now() < origin) continue;
        const std::chrono::duration<double> elapsed = Clock::now() - origin;
        const auto due = static_cast<std::size_t>(elapsed.count() * bytesPerSecond_) + 1;
        while (sinceRequest < due && !pty_.stopping()) {
            const std::uint8_t byte = script_(sinceRequest, total);
            if (::write(pty_.master(), &byte, 1) != 1) break;  // the client's queue is full
            ++sinceRequest;
            ++total;
        }
    }
}
