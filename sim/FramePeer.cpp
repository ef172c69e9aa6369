/*
 * Connects the byte-level PtyPeer to frames: every received byte goes first to the observer, then
 * to the parser, and only a completed frame reaches the responder, whose bytes become the reply.
 */
#include "FramePeer.h"

FramePeer::FramePeer(Responder responder, PtyPeer::Pacing pacing, ByteObserver observer,
                     PtyPeer::WriteObserver written)
    : responder_(std::move(responder)),
      observer_(std::move(observer)),
      peer_([this](std::uint8_t byte) { return onByte(byte); }, pacing, std::move(written)) {}

std::vector<std::uint8_t> FramePeer::onByte(std::uint8_t byte) {
    if (observer_) observer_(byte);
    const auto frame = parser_.feed(byte);
    if (!frame) return {};
    return responder_(*frame);
}
