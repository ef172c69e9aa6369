/*
 * Runs the serve loop on ServedPty's thread: it polls the nonblocking master with a short timeout,
 * reads what the client wrote and feeds each byte to the responder. Any answer goes out through
 * reply, which waits the reaction time, then sends byte by byte with the per-byte delay. Every
 * wait checks stopping(), so the destructor's join ends within about one poll period.
 */
#include "PtyPeer.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <thread>

namespace {
constexpr int kPollMs = 10;  // how soon the thread notices it must stop
}

PtyPeer::PtyPeer(Responder responder, Pacing pacing, WriteObserver written)
    : responder_(std::move(responder)),
      pacing_(pacing),
      written_(std::move(written)),
      pty_([this] { serve(); }) {}

void PtyPeer::serve() {
    std::uint8_t chunk[256];
    while (!pty_.stopping()) {
        pollfd p{pty_.master(), POLLIN, 0};
        // A timeout or an interrupted poll goes round again, so stopping() is looked at every 10
        // ms or so.
        if (::poll(&p, 1, kPollMs) <= 0) continue;
        const ssize_t n = ::read(pty_.master(), chunk, sizeof chunk);
        if (n <= 0) continue;
        for (ssize_t i = 0; i < n && !pty_.stopping(); ++i) {
            const auto answer = responder_(chunk[i]);
            if (!answer.empty()) reply(answer);
        }
    }
}

void PtyPeer::reply(const std::vector<std::uint8_t>& bytes) {
    std::this_thread::sleep_for(pacing_.reaction);
    for (const std::uint8_t byte : bytes) {
        if (pty_.stopping()) return;
        // The master never blocks, so a full buffer gives EAGAIN; it retries each millisecond
        // until the byte goes, the peer stops, or another error drops the rest of the reply.
        while (::write(pty_.master(), &byte, 1) != 1) {
            if (errno != EAGAIN && errno != EINTR) return;
            if (pty_.stopping()) return;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        if (written_) written_();
        if (pacing_.perByte.count() > 0) std::this_thread::sleep_for(pacing_.perByte);
    }
}
