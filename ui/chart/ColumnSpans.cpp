#include "ColumnSpans.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "Guarded.h"
#include "SolidFill.h"

namespace {

// The pixel of a coordinate on an axis as one multiply and add, the same as the
// axis computes it on a linear scale.
struct AxisMap {
    double origin, scale;
    explicit AxisMap(const QCPAxis& axis)
        : origin(axis.coordToPixel(0)), scale(axis.coordToPixel(1) - origin) {}
    double operator()(double coord) const { return origin + coord * scale; }
};

// Rounds half up, for values above -1024, without a call into the maths library:
// every pixel below has been clamped to the plot's edges before it gets here.
int nearest(double pixel) {
    return static_cast<int>(pixel + 1024.5) - 1024;
}

}  // namespace

ColumnSpans::ColumnSpans(QCPAxis* keyAxis, QCPAxis* valueAxis)
    : QCPAbstractPlottable(keyAxis, valueAxis) {
    setSelectable(QCP::stNone);
}

double ColumnSpans::selectTest(const QPointF&, bool, QVariant*) const {
    return -1;
}

QCPRange ColumnSpans::getKeyRange(bool& foundRange, QCP::SignDomain) const {
    foundRange = !bins_.empty();
    return foundRange ? QCPRange(bins_.front().x, bins_.back().x) : QCPRange();
}

QCPRange ColumnSpans::getValueRange(bool& foundRange, QCP::SignDomain, const QCPRange&) const {
    foundRange = !bins_.empty();
    if (!foundRange) return QCPRange();
    QCPRange range(bins_.front().extent.min, bins_.front().extent.max);
    for (const auto& c : bins_) range.expand(QCPRange(c.extent.min, c.extent.max));
    return range;
}

void ColumnSpans::drawLegendIcon(QCPPainter*, const QRectF&) const {}

void ColumnSpans::draw(QCPPainter* painter) {
    // The plot draws from its paint event and its queued replot: out of memory
    // for the pixel columns, this frame goes without the spans.
    dropFailures([&] { drawSpans(painter); });
}

void ColumnSpans::drawSpans(QCPPainter* painter) {
    if (bins_.empty()) return;
    QCPAxis* key = keyAxis();
    QCPAxis* value = valueAxis();
    if (!key || !value) return;
    const QRect clip = clipRect();
    if (clip.isEmpty()) return;
    const int width = std::max(1, mPen.width());
    const int before = (width - 1) / 2;  // pixels of the pen left of and above its centre
    const int after = width - 1 - before;

    pixels_.clear();
    if (key->scaleType() == QCPAxis::stLinear && value->scaleType() == QCPAxis::stLinear) {
        const AxisMap toX(*key), toY(*value);
        for (const auto& c : bins_)
            pixels_.push_back({toX(c.x), toY(c.extent.max), toY(c.extent.min)});
    } else {
        for (const auto& c : bins_)
            pixels_.push_back({key->coordToPixel(c.x), value->coordToPixel(c.extent.max),
                               value->coordToPixel(c.extent.min)});
    }
    // The ink of each pixel column: the union of the pen-wide bars that reach it.
    top_.assign(static_cast<std::size_t>(clip.width()), std::numeric_limits<int>::max());
    bottom_.assign(top_.size(), std::numeric_limits<int>::min());
    const auto clampRow = [&clip](double y) {
        return nearest(std::clamp<double>(y, clip.top() - 1, clip.bottom() + 1));
    };
    for (std::size_t i = 0; i < pixels_.size(); ++i) {
        double top = pixels_[i].top, bottom = pixels_[i].bottom;
        // The line between two bins crosses their common edge halfway between their
        // spans: each bin reaches to that point.
        const auto reach = [&top, &bottom](const Pixels& neighbour) {
            if (neighbour.bottom < top) top = (neighbour.bottom + top) / 2;
            if (neighbour.top > bottom) bottom = (neighbour.top + bottom) / 2;
        };
        if (i > 0) reach(pixels_[i - 1]);
        if (i + 1 < pixels_.size()) reach(pixels_[i + 1]);
        const double x = pixels_[i].x - clip.left();
        if (x < -width - 1 || x > clip.width() + width + 1) continue;
        const int centre = nearest(x);
        const int t = clampRow(top) - before, b = clampRow(bottom) + after;
        for (int c = std::max(0, centre - before); c <= std::min(clip.width() - 1, centre + after);
             ++c) {
            auto& ct = top_[static_cast<std::size_t>(c)];
            auto& cb = bottom_[static_cast<std::size_t>(c)];
            ct = std::min(ct, t);
            cb = std::max(cb, b);
        }
    }
    fillInk(painter, clip.left());
}

void ColumnSpans::fillInk(QCPPainter* painter, int left) {
    const std::vector<QRect>& rects = cover_.cover(top_, bottom_, left);
    const int count = static_cast<int>(rects.size());
    // Without antialiasing the painter also drops its half-pixel shift, so the
    // rectangles land on the pixels they name.
    painter->setAntialiasing(false);
    if (fillSolidRects(*painter, rects.data(), count, mPen.color())) return;
    // One call for all of them: the painter fills a list of rectangles without
    // its bookkeeping for each.
    painter->setPen(Qt::NoPen);
    painter->setBrush(mPen.color());
    painter->drawRects(rects.data(), count);
}
