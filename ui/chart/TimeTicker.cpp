#include "TimeTicker.h"

#include <QTime>
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <vector>

#include "SensorChart.h"

namespace {

constexpr std::int64_t kSecond = 1000;
constexpr std::int64_t kDay = 24 * 3600 * kSecond;
// The round steps, in milliseconds; above them, whole days.
constexpr std::array<std::int64_t, 23> kSteps = {50,
                                                 100,
                                                 200,
                                                 250,
                                                 500,
                                                 kSecond,
                                                 2 * kSecond,
                                                 5 * kSecond,
                                                 10 * kSecond,
                                                 15 * kSecond,
                                                 30 * kSecond,
                                                 60 * kSecond,
                                                 120 * kSecond,
                                                 300 * kSecond,
                                                 600 * kSecond,
                                                 900 * kSecond,
                                                 1800 * kSecond,
                                                 3600 * kSecond,
                                                 7200 * kSecond,
                                                 10800 * kSecond,
                                                 21600 * kSecond,
                                                 43200 * kSecond,
                                                 kDay};
// Round times looked at for one axis at the most, those that fall in breaks included.
constexpr int kMostCandidates = 1000;
constexpr std::int64_t kUsualPollMs = 50;

// The first multiple of step at or above t.
std::int64_t roundUp(std::int64_t t, std::int64_t step) {
    const std::int64_t down = t / step * step - (t % step < 0 ? step : 0);
    return down == t ? t : down + step;
}

}  // namespace

TimeTicker::TimeTicker(const SensorChart& chart, Style style) : chart_(chart), style_(style) {
    setClockOrigin(QDateTime::currentDateTime());
}

void TimeTicker::setClockOrigin(const QDateTime& origin) {
    origin_ = origin;
    originMs_ = origin.toMSecsSinceEpoch() + std::int64_t{origin.offsetFromUtc()} * kSecond;
}

std::int64_t TimeTicker::stepFor(double spanMs, int count) {
    // The round step nearest, by ratio, to the span shared among count ticks.
    const double wanted = std::max(spanMs / std::max(1, count), 1.0);
    if (wanted > static_cast<double>(kDay))
        return static_cast<std::int64_t>(std::round(wanted / static_cast<double>(kDay))) * kDay;
    std::int64_t best = kSteps.front();
    for (const std::int64_t step : kSteps)
        if (std::abs(std::log(static_cast<double>(step) / wanted)) <
            std::abs(std::log(static_cast<double>(best) / wanted)))
            best = step;
    return best;
}

QString TimeTicker::label(std::int64_t ms, std::int64_t step, const QLocale& locale) const {
    // Whole seconds, or tenths where the step is a whole number of them, or
    // hundredths; the same decimals for every tick of the axis.
    const int decimals = step % kSecond == 0 ? 0 : step % 100 == 0 ? 1 : 2;
    if (style_ == Style::Seconds)
        return locale.toString(static_cast<double>(ms) / kSecond, 'f', decimals);
    const std::int64_t ofDay = (ms % kDay + kDay) % kDay;
    QString text = QTime::fromMSecsSinceStartOfDay(static_cast<int>(ofDay)).toString("hh:mm:ss");
    if (decimals > 0) {
        const auto fraction = static_cast<int>(ofDay % kSecond / (decimals == 1 ? 100 : 10));
        text += locale.decimalPoint() + QString::number(fraction).rightJustified(decimals, '0');
    }
    return text;
}

std::int64_t TimeTicker::timeOf(std::size_t sample) const {
    const SampleTimes& times = chart_.sensorHistory().times();
    const auto at = static_cast<std::int64_t>(times.at(sample));
    return style_ == Style::Seconds ? at - static_cast<std::int64_t>(times.at(0)) : at + originMs_;
}

bool TimeTicker::followsGap(std::size_t sample) const {
    const auto& gaps = chart_.sensorHistory().gaps();
    return std::binary_search(gaps.begin(), gaps.end(), sample);
}

std::int64_t TimeTicker::usualInterval(std::size_t first, std::size_t last) const {
    // The median of a few intervals spread over the samples, breaks left out.
    constexpr std::size_t kLooks = 15;
    std::vector<std::int64_t> intervals;
    if (last > first) {
        const std::size_t looks = std::min(kLooks, last - first);
        for (std::size_t k = 0; k < looks; ++k) {
            const std::size_t i =
                first + (last - first - 1) * k / std::max<std::size_t>(1, looks - 1);
            const std::int64_t d = timeOf(i + 1) - timeOf(i);
            if (d > 0 && !followsGap(i + 1)) intervals.push_back(d);
        }
    }
    if (intervals.empty()) return kUsualPollMs;
    std::nth_element(intervals.begin(), intervals.begin() + intervals.size() / 2, intervals.end());
    return intervals[intervals.size() / 2];
}

void TimeTicker::generate(const QCPRange& range, const QLocale& locale, QChar, int,
                          QVector<double>& ticks, QVector<double>* subTicks,
                          QVector<QString>* tickLabels) {
    ticks.clear();
    if (subTicks) subTicks->clear();
    if (tickLabels) tickLabels->clear();
    const std::size_t n = chart_.sensorHistory().times().size();
    const auto offset = static_cast<double>(chart_.sampleOffset());
    const double lower = std::max(range.lower - offset, 0.0);
    const double upper = std::min(range.upper - offset, static_cast<double>(n) - 1);
    if (n == 0 || !(lower <= upper)) return;
    const auto first = static_cast<std::size_t>(std::floor(lower));
    const auto last = static_cast<std::size_t>(std::floor(upper));
    // As many ticks as a range full of samples would take, however many it holds.
    const std::int64_t step =
        stepFor(range.size() * static_cast<double>(usualInterval(first, last)), tickCount());
    lastStep_ = step;
    // Ticks closer than this are left out: the second reads the far side of a break.
    const double spacing = range.size() / (3.0 * std::max(1, tickCount()));
    double previous = -std::numeric_limits<double>::infinity();
    std::size_t from = first;
    std::int64_t t = roundUp(timeOf(first), step);
    for (int looked = 0; looked < kMostCandidates; ++looked) {
        // The first sample at or after t.
        std::size_t lo = from, hi = last + 1;
        while (lo < hi) {
            const std::size_t mid = lo + (hi - lo) / 2;
            if (timeOf(mid) < t)
                lo = mid + 1;
            else
                hi = mid;
        }
        if (lo > last) break;
        const std::size_t j = lo;
        const std::int64_t at = timeOf(j);
        double x = static_cast<double>(j);
        if (at != t) {
            // Between two samples of one run of polls: as far between them as t is.
            // Before the first sample or in a break: no place for t.
            const std::int64_t before = j > first ? timeOf(j - 1) : at;
            if (j == first || followsGap(j) || at <= before) {
                t = roundUp(at, step);
                from = j;
                continue;
            }
            x = static_cast<double>(j - 1) +
                static_cast<double>(t - before) / static_cast<double>(at - before);
        }
        x += offset;
        if (x >= range.lower && x <= range.upper && x - previous >= spacing) {
            ticks.push_back(x);
            if (tickLabels) tickLabels->push_back(label(t, step, locale));
            previous = x;
        }
        t += step;
        from = j;
    }
}
