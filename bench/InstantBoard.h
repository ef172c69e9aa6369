// A virtual kit that answers at once, for benchmarks: no reaction time and no
// line pacing, so that a measurement holds only the client's own work.
#pragma once

#include "BoardModel.h"
#include "FramePeer.h"

struct InstantBoard {
    BoardModel board;
    FramePeer peer{[this](const Frame& frame) { return board.answer(frame, 1.0); },
                   PtyPeer::Pacing{}};
};
