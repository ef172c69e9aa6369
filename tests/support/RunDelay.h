// The time this process's threads have spent ready to run but waiting for a
// processor, as Linux counts it per thread (/proc/self/task/*/schedstat): what a
// loaded machine adds to an exchange's time. A test of a timed exchange runs
// the exchange again where it failed while the machine held the process up, and
// only there; on a machine that ran it on time a failure stands.
#pragma once

#include <chrono>
#include <filesystem>
#include <fstream>

inline std::chrono::nanoseconds processRunDelay() {
    long long total = 0;
    std::error_code ec;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task", ec)) {
        std::ifstream in(task.path() / "schedstat");
        long long running = 0, waiting = 0;
        if (in >> running >> waiting) total += waiting;
    }
    return std::chrono::nanoseconds(total);
}

// The same for the calling thread alone.
inline std::chrono::nanoseconds threadRunDelay() {
    std::ifstream in("/proc/thread-self/schedstat");
    long long running = 0, waiting = 0;
    in >> running >> waiting;
    return std::chrono::nanoseconds(waiting);
}

// Makes attempt (true: the exchange came back whole) until it passes, again
// only while each failed one was held up by the machine for heldUp or more;
// gives up after attempts. True when an attempt passed.
template <typename Attempt>
bool passesUnlessHeldUp(Attempt attempt, int attempts = 30,
                        std::chrono::nanoseconds heldUp = std::chrono::milliseconds(10)) {
    for (int i = 0; i < attempts; ++i) {
        const auto before = processRunDelay();
        if (attempt()) return true;
        if (processRunDelay() - before < heldUp) return false;
    }
    return false;
}
