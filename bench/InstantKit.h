// A virtual kit that answers at once, for benchmarks: no reaction time and no
// line pacing, so that a measurement holds only the client's own work.
#pragma once

#include "BoardModel.h"
#include "FrameParser.h"
#include "PtyPeer.h"

struct InstantKit {
    BoardModel board;
    FrameParser parser;
    PtyPeer peer{[this](std::uint8_t b) {
                     auto frame = parser.feed(b);
                     return frame ? board.answer(*frame, 1.0) : std::vector<std::uint8_t>{};
                 },
                 PtyPeer::Pacing{}};
};
