/*
 * Builds the board already replaying, then starts the peer last. Every frame is answered under
 * mutex_ with the seconds since construction, and board() copies the state under the same lock.
 */
#include "VirtualKit.h"

namespace {

BoardModel replaying(std::vector<ReplayRow> rows) {
    BoardModel board;
    board.replay(std::move(rows));
    return board;
}

}  // namespace

VirtualKit::VirtualKit(PtyPeer::Pacing pacing, std::vector<ReplayRow> replay,
                       FrameObserver observer)
    : board_(replaying(std::move(replay))),
      observer_(std::move(observer)),
      peer_([this](const Frame& frame) { return answer(frame); }, pacing) {}

BoardModel VirtualKit::board() const {
    std::lock_guard lock(mutex_);
    return board_;
}

std::vector<std::uint8_t> VirtualKit::answer(const Frame& frame) {
    // The observer runs under the lock, so a slow observer delays every answer and every board()
    // copy.
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start_;
    std::lock_guard lock(mutex_);
    if (observer_) observer_(frame);
    return board_.answer(frame, elapsed.count());
}
