#include "GapMarks.h"

#include <algorithm>
#include <cmath>

#include "Guarded.h"
#include "SensorChart.h"

GapMarks::GapMarks(SensorChart* chart) : QCPLayerable(chart), chart_(chart) {
    pen_.setWidth(1);
    pen_.setStyle(Qt::DashLine);
}

void GapMarks::setColor(const QColor& colour) {
    pen_.setColor(colour);
}

std::vector<int> GapMarks::markedColumns() const {
    std::vector<int> columns;
    for (const QLine& line : lines_) columns.push_back(line.x1());
    return columns;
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
    lines_.clear();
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
        lines_.emplace_back(column, clip.top(), column, clip.bottom());
        // The next gap that falls in a column further right.
        gap = from(gap + 1, axis->pixelToCoord(column + 0.5));
    }
    painter->setPen(pen_);
    painter->setBrush(Qt::NoBrush);
    painter->drawLines(lines_.data(), static_cast<int>(lines_.size()));
}
