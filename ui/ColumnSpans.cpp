#include "ColumnSpans.h"

#include <algorithm>
#include <cmath>

ColumnSpans::ColumnSpans(QCPAxis* keyAxis, QCPAxis* valueAxis)
    : QCPAbstractPlottable(keyAxis, valueAxis) {
    setSelectable(QCP::stNone);
}

void ColumnSpans::setColumns(std::vector<SampleHistory::Column> columns) {
    columns_ = std::move(columns);
}

double ColumnSpans::selectTest(const QPointF&, bool, QVariant*) const {
    return -1;
}

QCPRange ColumnSpans::getKeyRange(bool& foundRange, QCP::SignDomain) const {
    foundRange = !columns_.empty();
    return foundRange ? QCPRange(columns_.front().x, columns_.back().x) : QCPRange();
}

QCPRange ColumnSpans::getValueRange(bool& foundRange, QCP::SignDomain, const QCPRange&) const {
    foundRange = !columns_.empty();
    if (!foundRange) return QCPRange();
    QCPRange range(columns_.front().extent.min, columns_.front().extent.max);
    for (const auto& c : columns_) range.expand(QCPRange(c.extent.min, c.extent.max));
    return range;
}

void ColumnSpans::drawLegendIcon(QCPPainter*, const QRectF&) const {}

void ColumnSpans::draw(QCPPainter* painter) {
    if (columns_.empty()) return;
    QCPAxis* key = keyAxis();
    QCPAxis* value = valueAxis();
    if (!key || !value) return;
    const QColor color = mPen.color();
    const int width = std::max(1, mPen.width());
    const int before = (width - 1) / 2;  // pixels of the pen left of and above its centre
    painter->setAntialiasing(false);

    pixels_.clear();
    for (const auto& c : columns_)
        pixels_.push_back({key->coordToPixel(c.x), value->coordToPixel(c.extent.max),
                           value->coordToPixel(c.extent.min)});
    for (std::size_t i = 0; i < pixels_.size(); ++i) {
        double top = pixels_[i].top, bottom = pixels_[i].bottom;
        // The line between two columns crosses their common edge halfway between
        // their spans: each column reaches to that point.
        const auto reach = [&top, &bottom](const Pixels& neighbour) {
            if (neighbour.bottom < top) top = (neighbour.bottom + top) / 2;
            if (neighbour.top > bottom) bottom = (neighbour.top + bottom) / 2;
        };
        if (i > 0) reach(pixels_[i - 1]);
        if (i + 1 < pixels_.size()) reach(pixels_[i + 1]);
        const int x = static_cast<int>(std::lround(pixels_[i].x));
        const int y = static_cast<int>(std::lround(top));
        const int height = static_cast<int>(std::lround(bottom)) - y + width;
        painter->fillRect(QRect(x - before, y - before, width, height), color);
    }
}
