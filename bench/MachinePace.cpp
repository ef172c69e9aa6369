#include "MachinePace.h"

#include <benchmark/benchmark.h>
#include <time.h>
#include <unistd.h>

#include <stdexcept>

namespace {

constexpr std::size_t kPixels = 616 * 332;  // the chart's image at the window's size
constexpr int kComputeRounds = 20;
constexpr int kRoundTrips = 2000;

}  // namespace

double MachinePace::threadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

MachinePace::MachinePace() : buffer_(kPixels) {
    if (::pipe(pipe_) != 0) throw std::runtime_error("no pipe for the machine's pace");
}

MachinePace::~MachinePace() {
    ::close(pipe_[0]);
    ::close(pipe_[1]);
}

double MachinePace::computeMs() {
    const double started = threadCpuSeconds();
    // Reads and writes every pixel, with a multiply and a dependency from one to
    // the next, as a blend over the image does.
    unsigned carry = 1;
    for (int round = 0; round < kComputeRounds; ++round)
        for (unsigned& pixel : buffer_) {
            carry = carry * 1664525u + pixel;
            pixel = carry ^ (pixel >> 3);
        }
    benchmark::DoNotOptimize(carry);
    return (threadCpuSeconds() - started) * 1000.0;
}

double MachinePace::syscallUs() {
    const double started = threadCpuSeconds();
    char byte = 0;
    for (int i = 0; i < kRoundTrips; ++i)
        if (::write(pipe_[1], &byte, 1) != 1 || ::read(pipe_[0], &byte, 1) != 1)
            throw std::runtime_error("the machine's pace lost its pipe");
    return (threadCpuSeconds() - started) * 1e6 / kRoundTrips;
}
