// What the machine itself gives at the moment, measured in the calling thread
// with fixed work that does not depend on the panel: the CPU time of a fixed
// computation over a buffer the size of the plot's image, and of a fixed number
// of round trips through a pipe (entries into the kernel, as the kit's exchange
// makes them). Taken beside a benchmark's own figure, they tell a slower machine
// from a dearer program.
#pragma once

#include <vector>

class MachinePace {
  public:
    MachinePace();
    ~MachinePace();
    MachinePace(const MachinePace&) = delete;
    MachinePace& operator=(const MachinePace&) = delete;

    // CPU milliseconds of the fixed computation.
    double computeMs();
    // CPU microseconds of one write and read of a byte through a pipe.
    double syscallUs();

    // The CPU time of the calling thread so far, in seconds.
    static double threadCpuSeconds();

  private:
    std::vector<unsigned> buffer_;
    int pipe_[2] = {-1, -1};
};
