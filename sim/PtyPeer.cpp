#include "PtyPeer.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace {
constexpr int kPollMs = 10;  // how soon the thread notices it must stop
}

PtyPeer::PtyPeer(Responder responder, Pacing pacing)
    : responder_(std::move(responder)), pacing_(pacing) {
    char name[256] = {};
    if (::openpty(&master_, &slave_, name, nullptr, nullptr) != 0)
        throw std::system_error(errno, std::generic_category(), "openpty");
    path_ = name;
    // Raw from the start, so that nothing echoes or translates before a client configures it.
    termios tio{};
    ::tcgetattr(slave_, &tio);
    ::cfmakeraw(&tio);
    ::tcsetattr(slave_, TCSANOW, &tio);
    ::fcntl(master_, F_SETFL, ::fcntl(master_, F_GETFL) | O_NONBLOCK);
    ::fcntl(master_, F_SETFD, FD_CLOEXEC);
    ::fcntl(slave_, F_SETFD, FD_CLOEXEC);
    thread_ = std::thread([this] { serve(); });
}

PtyPeer::~PtyPeer() {
    stopping_ = true;
    thread_.join();
    ::close(slave_);
    ::close(master_);
}

void PtyPeer::serve() {
    std::uint8_t chunk[256];
    while (!stopping_) {
        pollfd p{master_, POLLIN, 0};
        if (::poll(&p, 1, kPollMs) <= 0) continue;
        const ssize_t n = ::read(master_, chunk, sizeof chunk);
        if (n <= 0) continue;
        for (ssize_t i = 0; i < n && !stopping_; ++i) {
            const auto answer = responder_(chunk[i]);
            if (!answer.empty()) reply(answer);
        }
    }
}

void PtyPeer::reply(const std::vector<std::uint8_t>& bytes) {
    std::this_thread::sleep_for(pacing_.reaction);
    for (const std::uint8_t byte : bytes) {
        if (stopping_) return;
        while (::write(master_, &byte, 1) != 1) {
            if (errno != EAGAIN && errno != EINTR) return;
            if (stopping_) return;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        if (pacing_.perByte.count() > 0) std::this_thread::sleep_for(pacing_.perByte);
    }
}
