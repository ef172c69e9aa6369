/*
 * Base for drawing over the plot: draw hands each frame to the subclass's drawOrThrow through
 * dropFailures, and drawColumnLines rebuilds its kept line buffer each frame and draws it in one
 * call with the shared pen.
 */
#include "PlotOverlay.h"

#include "Guarded.h"
#include "SensorChart.h"

PlotOverlay::PlotOverlay(SensorChart* chart) : QCPLayerable(chart), chart_(chart) {
    pen_.setWidth(1);
    pen_.setCapStyle(Qt::FlatCap);
}

void PlotOverlay::applyDefaultAntialiasingHint(QCPPainter* painter) const {
    painter->setAntialiasing(false);
}

QRect PlotOverlay::clipRect() const {
    return chart_->axisRect()->rect();
}

void PlotOverlay::draw(QCPPainter* painter) {
    dropFailures([&] { drawOrThrow(painter); });
}

void PlotOverlay::drawColumnLines(QCPPainter* painter, const std::vector<int>& columns) {
    const QRect clip = clipRect();
    // Clearing keeps the vector's capacity for the next frame.
    lines_.clear();
    // A flat line ends where its last row does.
    for (const int column : columns)
        lines_.emplace_back(column, clip.top(), column, clip.bottom() + 1);
    painter->setPen(pen_);
    painter->setBrush(Qt::NoBrush);
    painter->drawLines(lines_.data(), static_cast<int>(lines_.size()));
}
