#include "ChartAxes.h"

#include <QWheelEvent>
#include <algorithm>
#include <cmath>

#include "Guarded.h"
#include "SensorChannels.h"
#include "SensorChart.h"
#include "TimeTicker.h"
#include "ValueTicker.h"

namespace {

// The fitted range spans at least this many readings, and leaves this part of
// the samples' span free above and below them.
constexpr double kLeastSpan = 10;
constexpr double kMargin = 0.05;
// A fitted range that the samples fill less than this part of is fitted anew.
constexpr double kLeastFill = 0.4;
// The left axis' zoom for one step of the wheel, as QCustomPlot zooms the bottom one.
constexpr double kZoomStep = 0.85;

// 1, 2 or 5 times a power of ten, at or above value.
double roundStep(double value) {
    const double power = std::pow(10.0, std::floor(std::log10(value)));
    for (const double mantissa : {1.0, 2.0, 5.0})
        if (mantissa * power >= value) return mantissa * power;
    return 10 * power;
}

}  // namespace

ChartAxes::ChartAxes(SensorChart* chart)
    : QObject(chart),
      chart_(chart),
      sampleTicks_(chart->xAxis->ticker()),
      readingTicks_(chart->yAxis->ticker()),
      timeTicks_(new TimeTicker(*chart, TimeTicker::Style::Seconds)),
      valueTicks_(new ValueTicker),
      origin_(QDateTime::currentDateTime()),
      valueRange_(SensorChart::kLeftMinimum, SensorChart::kLeftMaximum) {
    timeTicks_->setClockOrigin(origin_);
    chart->installEventFilter(this);
    connect(chart, &QCustomPlot::beforeReplot, this, dropping([this] { beforeReplot(); }));
    connect(chart, &QCustomPlot::mouseDoubleClick, this, dropping([this] { onDoubleClick(); }));
}

void ChartAxes::setTime(Time time) {
    time_ = time;
    if (time == Time::Samples) {
        chart_->xAxis->setTicker(sampleTicks_);
    } else {
        timeTicks_ = QSharedPointer<TimeTicker>::create(
            *chart_, time == Time::Seconds ? TimeTicker::Style::Seconds : TimeTicker::Style::Clock);
        timeTicks_->setClockOrigin(origin_);
        chart_->xAxis->setTicker(timeTicks_);
    }
    chart_->setBreaksAtGaps(time != Time::Samples);
    chart_->replot(QCustomPlot::rpQueuedReplot);
}

void ChartAxes::setClockOrigin(const QDateTime& origin) {
    origin_ = origin;
    timeTicks_->setClockOrigin(origin);
    chart_->replot(QCustomPlot::rpQueuedReplot);
}

void ChartAxes::setValues(Values values) {
    values_ = values;
    fitAnew();
    applyUnits();
    chart_->replot(QCustomPlot::rpQueuedReplot);
}

void ChartAxes::fitAnew() {
    lanes_ = chart_->lanes().isOn();
    valueRange_ = QCPRange(SensorChart::kLeftMinimum, SensorChart::kLeftMaximum);
    // Fitted anew, not kept from 0 to 1023; chosen while paused, once, to what
    // the chart shows. The lanes share out the readings' whole axis among the
    // channels: fitted, it would cut the outer lanes off, so they keep it.
    if (values_ == Values::Fitted && !lanes_)
        if (const auto range = fitted(*chart_, QCPRange())) valueRange_ = *range;
    chart_->yAxis->setRange(valueRange_);
}

std::optional<QCPRange> ChartAxes::fitted(const SensorChart& chart, const QCPRange& current) {
    const QCPRange shown = chart.xAxis->range();
    const auto offset = static_cast<double>(chart.sampleOffset());
    double least = 0, most = 0;
    bool any = false;
    for (int c = 0; c < kSensorChannels; ++c) {
        if (!chart.isShown(c)) continue;
        const auto length = static_cast<double>(chart.drawnLength(c));
        const double begin = std::max(0.0, std::ceil(shown.lower - offset));
        const double end = std::min(length, std::floor(shown.upper - offset) + 1);
        if (!(begin < end)) continue;
        const SampleHistory::Extent e =
            chart.history(c).extent(static_cast<std::size_t>(begin), static_cast<std::size_t>(end));
        const double low = plottedValue(c, e.min), high = plottedValue(c, e.max);
        least = any ? std::min(least, low) : low;
        most = any ? std::max(most, high) : high;
        any = true;
    }
    if (!any) return std::nullopt;
    const double span = std::max(most - least, kLeastSpan);
    const double margin = span * kMargin;
    // Kept while the samples lie within it, clear of its edges, and fill enough of it.
    if (current.lower <= least - margin / 2 && most + margin / 2 <= current.upper &&
        span + 2 * margin >= kLeastFill * current.size())
        return current;
    const double middle = (least + most) / 2;
    const double step = roundStep(span / 5);
    return QCPRange(std::floor((middle - span / 2 - margin) / step) * step,
                    std::ceil((middle + span / 2 + margin) / step) * step);
}

std::optional<Calibration> ChartAxes::unitCalibration(const SensorChart& chart) {
    unsigned shown = 0;
    for (int c = 0; c < kSensorChannels; ++c)
        if (chart.isShown(c)) shown |= 1u << c;
    const SensorProfile& profile = chart.profile();
    if (!profile.sharedUnit(shown)) return std::nullopt;
    // One axis reads every line only where one calibration turns all their readings
    // into values; the digital channels are drawn at 100 and 900, not at their readings.
    std::optional<Calibration> common;
    for (int c = 0; c < kSensorChannels; ++c) {
        if (!(shown & (1u << c))) continue;
        const Calibration own = profile.channel(c).calibration.value_or(Calibration{});
        if (isDigitalChannel(c) || own.gain == 0 || (common && !(*common == own)))
            return std::nullopt;
        common = own;
    }
    return common;
}

void ChartAxes::beforeReplot() {
    // The lanes on or off, paused or not: the axis as the mode gives it for them.
    if (chart_->lanes().isOn() != lanes_)
        fitAnew();
    else if (!chart_->isPaused())
        applyValueRange();
    applyUnits();
}

void ChartAxes::applyValueRange() {
    if (values_ == Values::Fitted && !lanes_)
        if (const auto range = fitted(*chart_, valueRange_)) valueRange_ = *range;
    chart_->yAxis->setRange(valueRange_);
}

void ChartAxes::applyUnits() {
    const std::optional<Calibration> calibration =
        values_ == Values::Units ? unitCalibration(*chart_) : std::nullopt;
    QCPAxis* axis = chart_->yAxis;
    if (!calibration) {
        if (!unitShown_) return;
        unitShown_ = false;
        axis->setTicker(readingTicks_);
        axis->setLabel(QString());
        return;
    }
    unsigned shown = 0;
    for (int c = 0; c < kSensorChannels; ++c)
        if (chart_->isShown(c)) shown |= 1u << c;
    const QString unit = QString::fromStdString(chart_->profile().sharedUnit(shown).value_or(""));
    valueTicks_->setCalibration(*calibration);
    if (!unitShown_) axis->setTicker(valueTicks_);
    if (axis->label() != unit) axis->setLabel(unit);
    unitShown_ = true;
}

void ChartAxes::onDoubleClick() {
    if (!chart_->isPaused()) return;
    chart_->yAxis->setRange(valueRange_);
    chart_->replot(QCustomPlot::rpQueuedReplot);
}

bool ChartAxes::eventFilter(QObject* watched, QEvent* event) {
    if (watched != chart_ || event->type() != QEvent::Wheel || !chart_->isPaused()) return false;
    auto* wheel = static_cast<QWheelEvent*>(event);
    if (!(wheel->modifiers() & Qt::ControlModifier)) return false;
    // No exception leaves an event filter: what cannot be zoomed stays.
    dropFailures([&] {
        const double steps = wheel->angleDelta().y() / 120.0;
        QCPAxis* axis = chart_->yAxis;
        axis->scaleRange(std::pow(kZoomStep, steps), axis->pixelToCoord(wheel->position().y()));
        chart_->replot(QCustomPlot::rpQueuedReplot);
    });
    wheel->accept();
    return true;
}
