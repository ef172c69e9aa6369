// No exception may cross a Qt signal, slot or event boundary. These wrappers are
// the safety net at that edge. The handlers still catch inside, step by step,
// where a failure has a rule of its own (an exchange that fails leaves the lamps
// as they were, a poll that fails keeps what it appended); the wrappers catch
// what is left over, so that it never reaches Qt's event loop.
#pragma once

#include <utility>

#include "ErrorBox.h"

// Runs a handler, dropping whatever it raises.
template <typename F>
void dropFailures(F&& handler) {
    try {
        handler();
    } catch (...) {
    }
}

// Runs a handler, handing what it raises to the error box. A failure of the box
// itself (out of memory for its text) is dropped, as it has nowhere else to go.
template <typename F>
void reportFailures(F&& handler) {
    try {
        handler();
    } catch (...) {
        dropFailures([] { showCurrentException(); });
    }
}

// A slot for connect() that runs the handler with the signal's arguments, or
// with none when the handler takes none, and drops what it raises.
template <typename H>
auto dropping(H handler) {
    return [handler = std::move(handler)](
               auto&&... args) -> decltype(handler(std::forward<decltype(args)>(args)...), void()) {
        dropFailures([&] { handler(std::forward<decltype(args)>(args)...); });
    };
}

// The same, handing what the handler raises to the error box.
template <typename H>
auto reporting(H handler) {
    return [handler = std::move(handler)](
               auto&&... args) -> decltype(handler(std::forward<decltype(args)>(args)...), void()) {
        reportFailures([&] { handler(std::forward<decltype(args)>(args)...); });
    };
}
