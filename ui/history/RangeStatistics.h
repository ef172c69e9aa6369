// The statistics of a channel over a range of its samples: smallest, largest,
// mean, standard deviation (over the samples' count), peak to peak and the
// count, taken in readings from the history's summaries and then carried
// through the channel's calibration, which being linear maps each of them
// exactly: the mean with the gain and offset, the spread with the gain's size,
// the smallest and largest swapped by a negative gain.
#pragma once

#include <cstddef>
#include <optional>

#include "SampleHistory.h"
#include "SensorProfile.h"

struct RangeStatistics {
    std::size_t count = 0;  // none: the other fields mean nothing
    double minimum = 0;
    double maximum = 0;
    double mean = 0;
    double deviation = 0;
    double peakToPeak = 0;
};

// Of the samples begin .. end-1 that the history holds, in readings.
[[nodiscard]] RangeStatistics rangeStatistics(const SampleHistory& history, std::size_t begin,
                                              std::size_t end);
// The same in the calibration's values.
[[nodiscard]] RangeStatistics calibrated(const RangeStatistics& readings,
                                         const std::optional<Calibration>& calibration);
