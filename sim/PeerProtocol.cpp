/*
 * Builds the bytes of a sensor reply around its data.
 */
#include "PeerProtocol.h"

namespace peer {

std::vector<std::uint8_t> sensorReply(const std::vector<std::uint8_t>& data) {
    std::vector<std::uint8_t> reply;
    reply.reserve(data.size() + 3);
    // Eight readings make 16 data bytes, so the reply starts 00 10 and is 19 bytes long in all.
    reply.push_back(static_cast<std::uint8_t>(data.size() >> 8));
    reply.push_back(static_cast<std::uint8_t>(data.size() & 0xFF));
    reply.insert(reply.end(), data.begin(), data.end());
    reply.push_back(kAcknowledge);
    return reply;
}

}  // namespace peer
