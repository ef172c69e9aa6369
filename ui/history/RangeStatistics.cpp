/*
 * Computes count, extremes, mean and deviation over the samples' count from the history's
 * summaries, then maps them through a linear calibration.
 */
#include "RangeStatistics.h"

#include <algorithm>
#include <cmath>
#include <utility>

RangeStatistics rangeStatistics(const SampleHistory& history, std::size_t begin, std::size_t end) {
    // An end past the history is clipped; an empty or reversed range returns count 0.
    end = std::min(end, history.size());
    RangeStatistics s;
    if (end <= begin) return s;
    const SampleMoments m = history.moments(begin, end);
    const SampleHistory::Extent e = history.extent(begin, end);
    s.count = m.count;
    s.minimum = e.min;
    s.maximum = e.max;
    s.mean = m.mean();
    // Rounding may leave a tiny negative spread where every sample is the same.
    s.deviation = std::sqrt(std::max(0.0, m.variance()));
    s.peakToPeak = s.maximum - s.minimum;
    return s;
}

RangeStatistics calibrated(const RangeStatistics& readings,
                           const std::optional<Calibration>& calibration) {
    // An empty range passes through unchanged, its fields meaningless.
    if (!calibration || readings.count == 0) return readings;
    RangeStatistics s = readings;
    s.minimum = calibration->value(readings.minimum);
    s.maximum = calibration->value(readings.maximum);
    // A negative gain turns the smallest reading into the largest value, so the two trade places.
    if (calibration->gain < 0) std::swap(s.minimum, s.maximum);
    s.mean = calibration->value(readings.mean);
    // The offset cancels out of spreads; only the gain's size scales them.
    const double size = std::abs(calibration->gain);
    s.deviation = size * readings.deviation;
    s.peakToPeak = size * readings.peakToPeak;
    return s;
}
