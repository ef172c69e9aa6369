// What the sensor chart's two axes read. The bottom axis: sample numbers (the
// default, QCustomPlot's own ticks as they stand), seconds since the first poll
// or the clock time, the chart staying in sample numbers and only the ticks
// moving to round times (TimeTicker); in time the lines break where the polls
// stopped. The left axis: the readings from 0 to 1023 (the default); fitted to
// the channels shown, following them while live; or, where every channel shown
// shares one unit and one calibration in the chart's profile, labelled with the
// unit and ticked in calibrated values (ValueTicker) over the same readings.
// While the chart shows its lanes, the left axis keeps the readings' range
// they are laid out in, fitted or not.
// While the chart is paused, the wheel with Ctrl zooms the left axis around the
// mouse and a double click gives back its range at the pause.
#pragma once

#include <qcustomplot.h>

#include <QDateTime>
#include <QObject>
#include <QSharedPointer>
#include <optional>

#include "SensorProfile.h"

class SensorChart;
class TimeTicker;
class ValueTicker;

class ChartAxes : public QObject {
    Q_OBJECT
  public:
    enum class Time { Samples, Seconds, Clock };
    enum class Values { Readings, Fitted, Units };

    // A child of the chart, which it acts on from then on.
    explicit ChartAxes(SensorChart* chart);

    void setTime(Time time);
    Time time() const { return time_; }
    // The clock time at which the chart's clock read 0; now by default.
    void setClockOrigin(const QDateTime& origin);
    void setValues(Values values);
    Values values() const { return values_; }

    // The fitted range for the channels shown in the bottom axis' range, kept
    // as current is while the samples stay inside it and fill a good part of
    // it, so that it does not move with every poll; none without samples.
    static std::optional<QCPRange> fitted(const SensorChart& chart, const QCPRange& current);
    // The calibration of the unit axis: that of every channel shown, when they
    // share one unit and one calibration; none otherwise.
    static std::optional<Calibration> unitCalibration(const SensorChart& chart);
    // The left axis' range its mode gives, to which a double click comes back.
    QCPRange valueRange() const { return valueRange_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void beforeReplot();
    // The range the mode gives, fitted anew to what the chart shows.
    void fitAnew();
    void applyValueRange();
    void applyUnits();
    void onDoubleClick();

    SensorChart* chart_;
    Time time_ = Time::Samples;
    Values values_ = Values::Readings;
    QSharedPointer<QCPAxisTicker> sampleTicks_, readingTicks_;
    QSharedPointer<TimeTicker> timeTicks_;
    QSharedPointer<ValueTicker> valueTicks_;
    QDateTime origin_;
    QCPRange valueRange_;
    bool unitShown_ = false;
    bool lanes_ = false;  // whether the chart's lanes were on at the last fit
};
