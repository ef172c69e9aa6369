#include "ChartCursor.h"

#include <QApplication>
#include <QEvent>
#include <QMouseEvent>
#include <QToolTip>

#include "Guarded.h"
#include "SensorChart.h"

namespace {

constexpr const char* kLayer = "overlay";  // a buffered layer of its own, above the graphs

// A menu or a dialog is open: the cursor would cover it, and would follow a mouse
// that is working elsewhere.
bool somethingOnTop() {
    return QApplication::activePopupWidget() || QApplication::activeModalWidget();
}

}  // namespace

ChartCursor::ChartCursor(SensorChart* chart) : QObject(chart), chart_(chart) {
    line_ = new QCPItemStraightLine(chart);
    line_->setLayer(kLayer);
    line_->setPen(QPen(QColor(64, 64, 64), 1));
    line_->setSelectable(false);
    line_->setVisible(false);
    chart->setMouseTracking(true);
    chart->installEventFilter(this);
    // Live readings move under a still mouse: each replot shows the sample now
    // under it. With the mouse away there is nothing to follow.
    connect(chart, &QCustomPlot::beforeReplot, this, dropping([this] {
                if (!mouse_) return;
                follow(somethingOnTop() ? std::nullopt : mouse_);
                showTooltip();
            }));
}

bool ChartCursor::eventFilter(QObject*, QEvent* event) {
    dropFailures([&] {
        if (event->type() == QEvent::MouseMove && !somethingOnTop()) {
            follow(static_cast<QMouseEvent*>(event)->position().toPoint());
            show();
        } else if (event->type() == QEvent::Leave || event->type() == QEvent::ContextMenu) {
            // The context menu opens over the cursor: it goes, and comes back with
            // the next move over the chart.
            follow(std::nullopt);
            show();
        }
    });
    return false;
}

void ChartCursor::follow(std::optional<QPoint> pos) {
    mouse_ = pos;
    readout_.reset();
    if (pos && chart_->axisRect()->rect().contains(*pos)) {
        std::array<bool, kSensorChannels> shown{};
        for (int c = 0; c < kSensorChannels; ++c) shown[c] = chart_->isShown(c);
        readout_ = readoutAt(chart_->sensorHistory(), chart_->xAxis->pixelToCoord(pos->x()), shown);
    }
    line_->setVisible(readout_.has_value());
    if (readout_) {
        const auto x = static_cast<double>(readout_->sample);
        line_->point1->setCoords(x, SensorChart::kLeftMinimum);
        line_->point2->setCoords(x, SensorChart::kLeftMaximum);
    }
}

void ChartCursor::show() {
    chart_->layer(kLayer)->replot();
    showTooltip();
}

void ChartCursor::showTooltip() {
    if (readout_ && mouse_)
        QToolTip::showText(chart_->mapToGlobal(*mouse_ + QPoint(12, 12)), tooltipText(), chart_);
    else
        QToolTip::hideText();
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
    for (const auto& r : readout_->readings)
        text += QString("<br><span style='color:%1'>&#9632;</span> %2: %3")
                    .arg(chart_->shownColor(r.channel).name())
                    .arg(r.channel)
                    .arg(r.value);
    return text;
}
