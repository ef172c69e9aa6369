// How many descriptors the process holds open now, to see that one was released.
#pragma once

#include <cstddef>
#include <filesystem>

inline std::size_t openDescriptors() {
    std::size_t n = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator("/proc/self/fd")) ++n;
    return n;
}
