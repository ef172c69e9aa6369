/*
 * Each frame, findLines rebuilds the marker columns and the labels that fit, and drawOrThrow then
 * draws the lines and paints each label's background and centred text over them. The walk starts
 * at the shown range's left edge and ends at the first marker that lies past the range's right
 * edge or past the drawn samples.
 */
#include "MarkerLines.h"

#include <QFontMetrics>
#include <algorithm>
#include <climits>
#include <cmath>

#include "Markers.h"
#include "SensorChart.h"

MarkerLines::MarkerLines(SensorChart* chart) : PlotOverlay(chart) {}

void MarkerLines::setColors(const QColor& line, const QColor& label, const QColor& background) {
    pen().setColor(line);
    label_ = label;
    background_ = background;
}

QString MarkerLines::labelText(const Marker& marker) {
    QString text = QString::number(marker.number);
    QString note = QString::fromStdString(marker.note);
    if (note.isEmpty()) return text;
    // A note of 20 units keeps 15 of them and adds an ellipsis, 16 in all; a trailing high
    // surrogate is dropped so that no surrogate pair is split.
    if (note.size() > kLabelNote) {
        note.truncate(kLabelNote - 1);
        if (note.back().isHighSurrogate()) note.chop(1);
        note += QChar(0x2026);
    }
    return text + ' ' + note;
}

void MarkerLines::findLines() {
    columns_.clear();
    labels_.clear();
    const Markers& markers = chart()->sensorHistory().markers();
    const QCPAxis* axis = chart()->xAxis;
    const QRect clip = clipRect();
    if (markers.empty() || clip.isEmpty() || axis->rangeReversed()) return;
    // A marker at history index k stands at X = offset + k, and only where the
    // picture draws its sample.
    const double offset = chart()->sampleOffset();
    const std::size_t drawn = chart()->drawnLength(0);
    const QCPRange range = axis->range();
    const QFontMetrics metrics(chart()->xAxis->tickLabelFont());
    int labelsEnd = INT_MIN;  // the right edge of the last label, and its gap
    for (std::size_t k = markers.firstFrom(range.lower - offset); k < markers.size();) {
        const Marker& marker = markers.all()[k];
        const double x = offset + static_cast<double>(marker.sample);
        if (marker.sample >= drawn || x > range.upper) break;
        const int column = static_cast<int>(std::lround(axis->coordToPixel(x)));
        columns_.push_back(column);
        // For a line at column 100 with a 30-pixel text, the box spans columns 102 to 135 and
        // labelsEnd becomes 137: a line at 136 then gets a label, but one at 130 does not.
        if (column + kLabelGap > labelsEnd) {
            const QString text = labelText(marker);
            const QRect box(column + kLabelGap, clip.top() + 1,
                            metrics.horizontalAdvance(text) + 2 * kLabelGap, metrics.height());
            labels_.push_back({box, text});
            labelsEnd = box.right() + kLabelGap;
        }
        // The next marker that falls kSpacing columns further right or more.
        k = std::max(k + 1,
                     markers.firstFrom(axis->pixelToCoord(column + kSpacing - 0.5) - offset));
    }
}

void MarkerLines::drawOrThrow(QCPPainter* painter) {
    findLines();
    if (columns_.empty()) return;
    drawColumnLines(painter, columns_);
    painter->setFont(chart()->xAxis->tickLabelFont());
    painter->setPen(label_);
    for (const Label& label : labels_) {
        painter->fillRect(label.box, background_);
        painter->drawText(label.box, Qt::AlignCenter, label.text);
    }
}
