// What a stray device or a broken kit can put on the kit's line, as streams that
// tests play against the client. None of them ever forms a reply the client may
// accept, and none may hold the client for long.
#pragma once

#include <cstdint>
#include <vector>

#include "StreamingPeer.h"

struct MisbehavingLine {
    const char* name;
    StreamingPeer::Script script;
    double bytesPerSecond;
    bool waitForRequest;
};

inline constexpr double kLineRate = 3840;  // bytes a second at 38400 8N1

// A junk byte that never reads as a short length or as an acknowledge.
inline std::uint8_t junk(std::size_t n) {
    const auto x = static_cast<std::uint32_t>(n * 2654435761u) >> 24;
    const auto byte = static_cast<std::uint8_t>(0x41 + x % (0xFF - 0x41));
    return byte == 0xF1 ? 0xF2 : byte;
}

// A reply of the longest length the client accepts, then one byte every 40 ms:
// each byte comes in time, the whole reply does not.
inline MisbehavingLine tricklingLine() {
    return {"a length of 64, then a junk byte every 40 ms",
            [](std::size_t k, std::size_t total) -> std::uint8_t {
                return k == 0 ? 0x00 : k == 1 ? 0x40 : junk(total);
            },
            25, true};
}

inline std::vector<MisbehavingLine> misbehavingLines() {
    return {
        {"a device printing text lines",
         [](std::size_t, std::size_t total) {
             static const char kLine[] = "Temperatura: 23.5 C\r\n";
             return static_cast<std::uint8_t>(kLine[total % (sizeof kLine - 1)]);
         },
         kLineRate, false},
        {"junk at the line rate", [](std::size_t, std::size_t total) { return junk(total); },
         kLineRate, false},
        {"a length of 0xFFFF, then a junk byte every 40 ms",
         [](std::size_t k, std::size_t total) -> std::uint8_t {
             return k < 2 ? 0xFF : junk(total);
         },
         25, true},
        {"a length of 0xFFFF, then acknowledge bytes",
         [](std::size_t k, std::size_t) -> std::uint8_t { return k < 2 ? 0xFF : 0xF1; }, kLineRate,
         true},
        tricklingLine(),
    };
}
