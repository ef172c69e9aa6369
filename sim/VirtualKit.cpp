#include "VirtualKit.h"

VirtualKit::VirtualKit(PtyPeer::Pacing pacing)
    : peer_([this](std::uint8_t byte) { return onByte(byte); }, pacing) {}

BoardModel VirtualKit::board() const {
    std::lock_guard lock(mutex_);
    return board_;
}

std::vector<std::uint8_t> VirtualKit::onByte(std::uint8_t byte) {
    const auto frame = parser_.feed(byte);
    if (!frame) return {};
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start_;
    std::lock_guard lock(mutex_);
    return board_.answer(*frame, elapsed.count());
}
