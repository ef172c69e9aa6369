// When each sample of the chart's first series was taken: one time a poll, in
// milliseconds since the chart was made (a panel may stay open for months). Polls
// are some 50 ms apart, so each time is kept as 2 bytes, its offset from the base
// of a run of times, each run starting where the offset would not fit, or where
// a time comes before its run's base; every time comes back exactly as appended.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

class SampleTimes {
  public:
    void append(std::uint64_t ms);
    std::size_t size() const { return size_; }
    std::uint64_t at(std::size_t sample) const;

    // Bytes held for the offsets and the bases.
    std::size_t bytesUsed() const;

  private:
    static constexpr std::size_t kChunkSize = 4096;  // offsets per storage chunk

    struct Base {
        std::size_t first;  // the run's first sample
        std::uint64_t ms;
    };
    std::vector<std::unique_ptr<std::uint16_t[]>> chunks_;
    std::vector<Base> bases_;  // by first sample
    std::size_t size_ = 0;
};
