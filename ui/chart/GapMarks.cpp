#include "GapMarks.h"

#include <algorithm>
#include <cmath>

#include "Guarded.h"
#include "SensorChart.h"
#include "SolidFill.h"

GapMarks::GapMarks(SensorChart* chart) : QCPLayerable(chart), chart_(chart) {
    pen_.setWidth(1);
    pen_.setCapStyle(Qt::FlatCap);
    pen_.setDashPattern({kDash, kDash});
}

void GapMarks::setColor(const QColor& colour) {
    pen_.setColor(colour);
}

void GapMarks::applyDefaultAntialiasingHint(QCPPainter* painter) const {
    painter->setAntialiasing(false);
}

QRect GapMarks::clipRect() const {
    return chart_->axisRect()->rect();
}

void GapMarks::draw(QCPPainter* painter) {
    // Out of memory for the lines, the frame goes without its marks.
    dropFailures([&] { drawOrThrow(painter); });
}

void GapMarks::drawOrThrow(QCPPainter* painter) {
    columns_.clear();
    const std::vector<std::size_t>& gaps = chart_->sensorHistory().gaps();
    const QCPAxis* axis = chart_->xAxis;
    const QRect clip = clipRect();
    if (gaps.empty() || clip.isEmpty() || axis->rangeReversed()) return;
    // A gap at sample k lies between samples k - 1 and k: its mark at X = k - 0.5,
    // X counting from the chart's sample offset. Only the gaps whose both sides
    // are drawn.
    const double offset = chart_->sampleOffset();
    const std::size_t drawn = chart_->drawnLength(0);
    const QCPRange range = axis->range();
    // The first gap at or right of a coordinate.
    const auto from = [&](std::vector<std::size_t>::const_iterator start, double coord) {
        const double index = coord - offset + 0.5;
        return std::lower_bound(start, gaps.end(), index,
                                [](std::size_t gap, double at) { return gap < at; });
    };
    for (auto gap = from(gaps.begin(), range.lower); gap != gaps.end() && *gap < drawn;) {
        const double x = offset + static_cast<double>(*gap) - 0.5;
        if (x > range.upper) break;
        const int column = static_cast<int>(std::lround(axis->coordToPixel(x)));
        columns_.push_back(column);
        // The next gap that falls kSpacing columns further right or more.
        gap = from(gap + 1, axis->pixelToCoord(column + kSpacing - 0.5));
    }
    if (columns_.empty()) return;
    if (paintDashedColumns(*painter, columns_.data(), static_cast<int>(columns_.size()), clip.top(),
                           clip.bottom(), kDash, pen_.color()))
        return;
    lines_.clear();
    // A flat line ends where its last row does.
    for (const int column : columns_)
        lines_.emplace_back(column, clip.top(), column, clip.bottom() + 1);
    painter->setPen(pen_);
    painter->setBrush(Qt::NoBrush);
    painter->drawLines(lines_.data(), static_cast<int>(lines_.size()));
}
