// When each sample of the chart's first series was taken: one time a poll, in
// milliseconds since the chart was made, 8 bytes each (a panel may stay open for
// months), in chunks so that the list never moves what it holds as it grows.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>

class SampleTimes {
  public:
    void append(std::uint64_t ms) { times_.push_back(ms); }
    std::size_t size() const { return times_.size(); }
    std::uint64_t at(std::size_t sample) const { return times_[sample]; }

  private:
    std::deque<std::uint64_t> times_;
};
