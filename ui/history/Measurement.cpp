/*
 * Builds a Measurement from the history: cursor times from the poll times within lengths[0], the
 * statistics range from both cursors or else the view's X range, and for each requested channel
 * its calibrated values at the cursors, their difference, slope and calibrated range statistics.
 * Each channel is clipped to its lengths entry and to what its history holds, so a paused chart
 * measures only what it shows.
 */
#include "Measurement.h"

#include <algorithm>
#include <cmath>
#include <tuple>
#include <utility>

std::optional<double> Measurement::frequency() const {
    // A zero interval gives no frequency rather than infinity.
    if (!deltaSeconds || *deltaSeconds == 0) return std::nullopt;
    return 1 / *deltaSeconds;
}

namespace {

std::optional<std::uint64_t> timeOf(const SensorHistory& record, std::size_t length,
                                    std::optional<std::size_t> sample) {
    // A cursor past either the given length or the recorded times has no time.
    if (!sample || *sample >= std::min(length, record.times().size())) return std::nullopt;
    return record.times().at(*sample);
}

std::optional<double> valueOf(const SensorHistory& record, const SensorProfile& profile,
                              int channel, std::size_t length, std::optional<std::size_t> sample) {
    const SampleHistory& h = record.history(channel);
    if (!sample || *sample >= std::min(length, h.size())) return std::nullopt;
    return profile.value(channel, h.at(*sample));
}

// The samples of the view: those at X = lower .. upper.
std::pair<std::size_t, std::size_t> viewed(double lower, double upper) {
    // NaN bounds fail upper >= lower and give an empty range; lower 2.3 and upper 7.8 give samples
    // 3..7, returned as {3, 8}.
    if (!(upper >= lower) || upper < 0) return {0, 0};
    const double from = std::max(0.0, std::ceil(lower));
    const double to = std::floor(upper) + 1;
    if (to <= from) return {0, 0};
    return {static_cast<std::size_t>(from), static_cast<std::size_t>(to)};
}

}  // namespace

Measurement measure(const SensorHistory& record, const SensorProfile& profile,
                    const MeasurementRequest& request) {
    Measurement m;
    m.a = request.a;
    m.b = request.b;
    // Times are looked up within channel 0's length only.
    const std::size_t timed = request.lengths[0];
    m.msA = timeOf(record, timed, m.a);
    m.msB = timeOf(record, timed, m.b);
    if (m.a && m.b) {
        // Signed, so B before A is negative: a = 10, b = 4 gives -6.
        m.deltaSamples = static_cast<std::int64_t>(*m.b) - static_cast<std::int64_t>(*m.a);
        m.betweenCursors = true;
        m.from = std::min(*m.a, *m.b);
        // Both cursor samples are included: a = 10, b = 4 gives from 4, to 11.
        m.to = std::max(*m.a, *m.b) + 1;
    } else {
        std::tie(m.from, m.to) = viewed(request.lower, request.upper);
    }
    // Times are milliseconds, hence the division by 1000.
    if (m.msA && m.msB)
        m.deltaSeconds = (static_cast<double>(*m.msB) - static_cast<double>(*m.msA)) / 1000;
    for (int c = 0; c < kSensorChannels; ++c) {
        if (!request.channels[c]) continue;
        ChannelMeasurement cm;
        cm.channel = c;
        const std::size_t length = std::min(request.lengths[c], record.history(c).size());
        cm.atA = valueOf(record, profile, c, length, m.a);
        cm.atB = valueOf(record, profile, c, length, m.b);
        if (cm.atA && cm.atB) {
            cm.difference = *cm.atB - *cm.atA;
            // Without a nonzero time between the cursors, the difference stays but the slope is
            // none.
            if (m.deltaSeconds && *m.deltaSeconds != 0) cm.slope = *cm.difference / *m.deltaSeconds;
        }
        // The range is cut to this channel's length, so a shorter channel counts fewer samples.
        cm.statistics =
            calibrated(rangeStatistics(record.history(c), m.from, std::min(m.to, length)),
                       profile.channel(c).calibration);
        m.channels.push_back(cm);
    }
    return m;
}
