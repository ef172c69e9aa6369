#include "GapMarks.h"

#include <algorithm>
#include <cmath>

#include "SensorChart.h"
#include "SolidFill.h"

GapMarks::GapMarks(SensorChart* chart) : PlotOverlay(chart) {
    pen().setDashPattern({kDash, kDash});
}

void GapMarks::setColor(const QColor& colour) {
    pen().setColor(colour);
}

void GapMarks::drawOrThrow(QCPPainter* painter) {
    columns_.clear();
    const std::vector<std::size_t>& gaps = chart()->sensorHistory().gaps();
    const QCPAxis* axis = chart()->xAxis;
    const QRect clip = clipRect();
    if (gaps.empty() || clip.isEmpty() || axis->rangeReversed()) return;
    // A gap at sample k lies between samples k - 1 and k: its mark at X = k - 0.5,
    // X counting from the chart's sample offset. Only the gaps whose both sides
    // are drawn.
    const double offset = chart()->sampleOffset();
    const std::size_t drawn = chart()->drawnLength(0);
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
                           clip.bottom(), kDash, pen().color()))
        return;
    drawColumnLines(painter, columns_);
}
