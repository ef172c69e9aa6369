#include "ChartCursor.h"

#include <QApplication>
#include <QEvent>
#include <QMouseEvent>
#include <algorithm>
#include <cmath>

#include "ChartColours.h"
#include "ChartKeys.h"
#include "CursorTip.h"
#include "Guarded.h"
#include "ReadingsCsv.h"
#include "SensorChart.h"

namespace {

constexpr const char* kLayer = "overlay";  // a buffered layer of its own, above the graphs

// A menu or a dialog is open: the cursor would cover it, and would follow a mouse
// that is working elsewhere.
bool somethingOnTop() {
    return QApplication::activePopupWidget() || QApplication::activeModalWidget();
}

// The tooltip's place beside the mouse: its top left corner this far right of
// and below it (clear of the mouse's arrow), or its right edge and its bottom
// this far left of and above it.
constexpr int kRight = 14, kBelow = 28, kLeft = 8, kAbove = 8;

}  // namespace

ChartCursor::ChartCursor(SensorChart* chart) : QObject(chart), chart_(chart) {
    line_ = new QCPItemStraightLine(chart);
    line_->setLayer(kLayer);
    line_->setSelectable(false);
    line_->setVisible(false);
    // Dark grey on a light plot; on a dark one a light grey, which shows there.
    const auto colourLine = [this] {
        line_->setPen(QPen(
            ChartColours(chart_->palette()).dark ? QColor(192, 192, 192) : QColor(64, 64, 64), 1));
    };
    colourLine();
    connect(chart, &SensorChart::seriesColorsChanged, this, dropping(colourLine));
    tip_ = new CursorTip(chart);
    // The tooltip is a window above the others: it goes when the panel is left
    // for another program, and comes back with the next move over the chart.
    connect(qApp, &QGuiApplication::applicationStateChanged, this,
            dropping([this](Qt::ApplicationState state) {
                if (state == Qt::ApplicationActive || !mouse_) return;
                follow(std::nullopt);
                show();
            }));
    chart->setMouseTracking(true);
    chart->installEventFilter(this);
    new ChartKeys(chart, this);
    // Live readings move under a still mouse: each replot shows the sample now
    // under it. With the mouse away there is nothing to follow.
    connect(chart, &QCustomPlot::beforeReplot, this, dropping([this] {
                if (!mouse_) return;
                if (somethingOnTop())
                    follow(std::nullopt);
                else if (keySample_)
                    place(keyAnchor(*keySample_), *keySample_);
                else
                    follow(mouse_);
                showTooltip();
            }));
}

bool ChartCursor::eventFilter(QObject*, QEvent* event) {
    dropFailures([&] {
        if (event->type() == QEvent::MouseMove && !somethingOnTop()) {
            follow(static_cast<QMouseEvent*>(event)->position().toPoint());
            show();
        } else if (event->type() == QEvent::Leave || event->type() == QEvent::ContextMenu ||
                   event->type() == QEvent::Hide) {
            // The mouse left, the chart's page did, or the context menu opens over
            // the cursor: it goes, and comes back with the next move over the chart.
            follow(std::nullopt);
            show();
        }
    });
    return false;
}

void ChartCursor::follow(std::optional<QPoint> pos) {
    keySample_.reset();
    if (pos && chart_->axisRect()->rect().contains(*pos))
        place(pos, chart_->xAxis->pixelToCoord(pos->x()));
    else
        place(pos, std::nan(""));
}

void ChartCursor::place(std::optional<QPoint> anchor, double at) {
    mouse_ = anchor;
    readout_.reset();
    if (anchor && !std::isnan(at)) {
        std::array<bool, kSensorChannels> shown{};
        std::array<std::size_t, kSensorChannels> drawn{};
        for (int c = 0; c < kSensorChannels; ++c) {
            shown[c] = chart_->isShown(c);
            drawn[c] = chart_->drawnLength(c);
        }
        // The history counts from 0, the chart's X from its sample offset; only
        // the samples drawn are read, as a paused chart draws no newer ones.
        const std::size_t offset = chart_->sampleOffset();
        const double x = at - static_cast<double>(offset);
        readout_ = readoutAt(chart_->sensorHistory(), x, shown, drawn);
        if (readout_) readout_->sample += offset;
    }
    line_->setVisible(readout_.has_value());
    if (readout_) {
        const auto x = static_cast<double>(readout_->sample);
        line_->point1->setCoords(x, SensorChart::kLeftMinimum);
        line_->point2->setCoords(x, SensorChart::kLeftMaximum);
    }
}

QPoint ChartCursor::keyAnchor(double x) const {
    const QRect plot = chart_->axisRect()->rect();
    return {static_cast<int>(std::lround(chart_->xAxis->coordToPixel(x))), plot.center().y()};
}

void ChartCursor::stepSample(int step) {
    std::size_t drawn = 0;
    for (int c = 0; c < kSensorChannels; ++c) drawn = std::max(drawn, chart_->drawnLength(c));
    if (drawn == 0) return;
    const auto first = static_cast<double>(chart_->sampleOffset());
    const double last = first + static_cast<double>(drawn - 1);
    const QCPRange shown = chart_->xAxis->range();
    const double low = std::max(first, std::ceil(shown.lower)),
                 high = std::min(last, std::floor(shown.upper));
    double x;
    if (readout_)
        x = static_cast<double>(readout_->sample) + step;
    else
        x = std::round(std::clamp(shown.center(), low, std::max(low, high)));
    x = std::clamp(x, first, last);
    if (chart_->isPaused()) {
        // The view follows the cursor past its edges, a sample at a time.
        if (x < shown.lower) chart_->xAxis->setRange(x, x + shown.size());
        if (x > shown.upper) chart_->xAxis->setRange(x - shown.size(), x);
    } else if (low <= high) {
        x = std::clamp(x, low, high);  // the live view moves itself
    }
    keySample_ = x;
    place(keyAnchor(x), x);
    chart_->replot(QCustomPlot::rpQueuedReplot);
    show();
}

void ChartCursor::hideKeyCursor() {
    if (!keySample_) return;
    follow(std::nullopt);
    show();
}

void ChartCursor::show() {
    chart_->layer(kLayer)->replot();
    showTooltip();
}

void ChartCursor::showTooltip() {
    if (!readout_ || !mouse_) {
        tip_->hide();
        return;
    }
    const QString text = tooltipText();
    tip_->showAt(text, chart_->mapToGlobal(tooltipRect(text).topLeft()));
}

QRect ChartCursor::tooltipRect() const {
    if (!readout_ || !mouse_) return {};
    return tooltipRect(tooltipText());
}

QRect ChartCursor::tooltipRect(const QString& text) const {
    const QRect plot = chart_->axisRect()->rect();
    const QSize size = tip_->sizeFor(text);
    const QPoint mouse = *mouse_;
    int left = mouse.x() + kRight, top = mouse.y() + kBelow;
    if (left + size.width() > plot.left() + plot.width()) left = mouse.x() - kLeft - size.width();
    if (top + size.height() > plot.top() + plot.height()) top = mouse.y() - kAbove - size.height();
    // In a plot too small for it, from the plot's top left corner.
    return {QPoint(std::max(left, plot.left()), std::max(top, plot.top())), size};
}

QString ChartCursor::timeText(std::uint64_t ms) {
    const std::uint64_t tenths = (ms + 50) / 100;
    return QString("%1:%2.%3")
        .arg(tenths / 600, 2, 10, QChar('0'))
        .arg(tenths / 10 % 60, 2, 10, QChar('0'))
        .arg(tenths % 10);
}

QString ChartCursor::tooltipText() const {
    if (!readout_) return {};
    // Lines rather than a table: a rich-text table costs milliseconds to lay out
    // at every move.
    QString text = QString("<b>%1</b>").arg(tr("Amostra %1").arg(readout_->sample));
    if (readout_->ms) text += QString(" &nbsp; %1").arg(timeText(*readout_->ms));
    const SensorProfile& profile = chart_->profile();
    for (const auto& r : readout_->readings) {
        text += QString("<br><span style='color:%1'>&#9632;</span> ")
                    .arg(chart_->shownColor(r.channel).name());
        const ChannelProfile& own = profile.channel(r.channel);
        if (own == ChannelProfile()) {
            text += QString("%1: %2").arg(r.channel).arg(r.value);
            continue;
        }
        // Name, value and unit, and the reading the value came from.
        text += QString("%1: %2").arg(own.name.empty()
                                          ? QString::number(r.channel)
                                          : QString::fromStdString(own.name).toHtmlEscaped(),
                                      valueText(profile, r.channel, r.value));
        if (!own.unit.empty()) text += ' ' + QString::fromStdString(own.unit).toHtmlEscaped();
        if (own.calibration) text += QString(" (%1)").arg(r.value);
    }
    return text;
}

QString ChartCursor::valueText(const SensorProfile& profile, int channel, std::int32_t reading) {
    std::string cell;
    appendCsvValue(cell, profile.value(channel, reading), profile.channel(channel).decimals,
                   panelCsvDialect().decimalPoint);
    return QString::fromStdString(cell);
}
