// The bottom axis' ticks in time while the chart stays in sample numbers: each
// tick sits at the X where the poll times (SensorHistory::times()) pass a round
// time, found between the two samples around it, and is labelled with that
// time: seconds since the first poll, or the clock time of day. The step is the
// round one that gives about tickCount() ticks over the time a range full of
// samples at the usual poll interval takes, breaks in the polls left out; a round time that falls
// in such a break has no place on the axis and no tick, so the ticks on either side of a break read
// the times on their side. Beyond the samples there are no ticks.
#pragma once

#include <qcustomplot.h>

#include <QDateTime>
#include <cstddef>
#include <cstdint>

class SensorChart;

class TimeTicker : public QCPAxisTicker {
  public:
    enum class Style { Seconds, Clock };
    TimeTicker(const SensorChart& chart, Style style);

    Style style() const { return style_; }
    // The clock time at which the chart's clock read 0; only Clock uses it.
    void setClockOrigin(const QDateTime& origin);
    QDateTime clockOrigin() const { return origin_; }

    void generate(const QCPRange& range, const QLocale& locale, QChar formatChar, int precision,
                  QVector<double>& ticks, QVector<double>* subTicks,
                  QVector<QString>* tickLabels) override;

    // Milliseconds from one tick to the next: the round step nearest to a
    // count-th of that many milliseconds.
    static std::int64_t stepFor(double spanMs, int count);
    // A tick's label for a time on this axis' scale and the step it was made with.
    QString label(std::int64_t ms, std::int64_t step, const QLocale& locale) const;
    // The step the last ticks were made with; 0 before any.
    std::int64_t lastStep() const { return lastStep_; }

  private:
    // A sample's time on this axis' scale: since the first poll, or the local
    // clock's milliseconds since the epoch.
    std::int64_t timeOf(std::size_t sample) const;
    // The usual time between two polls among samples first .. last.
    std::int64_t usualInterval(std::size_t first, std::size_t last) const;
    bool followsGap(std::size_t sample) const;

    const SensorChart& chart_;
    Style style_;
    QDateTime origin_;
    std::int64_t originMs_ = 0;  // the origin in local milliseconds since the epoch
    std::int64_t lastStep_ = 0;
};
