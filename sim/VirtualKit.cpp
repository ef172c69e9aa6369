#include "VirtualKit.h"

VirtualKit::VirtualKit(PtyPeer::Pacing pacing)
    : peer_([this](const Frame& frame) { return answer(frame); }, pacing) {}

BoardModel VirtualKit::board() const {
    std::lock_guard lock(mutex_);
    return board_;
}

std::vector<std::uint8_t> VirtualKit::answer(const Frame& frame) {
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start_;
    std::lock_guard lock(mutex_);
    return board_.answer(frame, elapsed.count());
}
