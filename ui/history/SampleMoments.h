// The count, sum and spread of a run of samples, in the form that two runs
// combine exactly: the sum as an integer, and the sum of the squared
// deviations from the run's own mean (not from zero, which would lose the
// spread of readings far from zero to rounding). Two runs combine by the
// parallel form of Welford's update (Chan, Golub and LeVeque), so that a range
// is the combination of a few stored summaries and two short runs of samples.
#pragma once

#include <cstddef>
#include <cstdint>

struct SampleMoments {
    std::size_t count = 0;
    std::int64_t sum = 0;
    double squares = 0;  // sum of (sample - mean)^2

    double mean() const {
        return count ? static_cast<double>(sum) / static_cast<double>(count) : 0;
    }
    // Over the count (the samples are all there is, not a draw from more).
    double variance() const { return count ? squares / static_cast<double>(count) : 0; }

    // Both runs as one.
    void add(const SampleMoments& other);

    // Of n samples in a row.
    template <typename Sample>
    static SampleMoments of(const Sample* samples, std::size_t n) {
        SampleMoments m;
        m.count = n;
        for (std::size_t i = 0; i < n; ++i) m.sum += samples[i];
        const double mean = m.mean();
        for (std::size_t i = 0; i < n; ++i) {
            const double d = static_cast<double>(samples[i]) - mean;
            m.squares += d * d;
        }
        return m;
    }
};
