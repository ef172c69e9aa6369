#include "ColumnSpans.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Appends rectangles that cover rows top[x] .. bottom[x] of each column x (none
// where top[x] > bottom[x]), the first column at left. Neighbouring columns share
// most of their ink: a run of columns gets one rectangle for the rows it shares,
// and what each column has above and below that is covered the same way, down to
// single columns. Filling costs a call for each row of each rectangle, so a band
// of noise takes a few hundred calls instead of one for every row of every column.
void coverWithRectangles(const int* top, const int* bottom, int n, int left,
                         std::vector<QRect>& out) {
    constexpr int kLeastShared = 4;
    const auto empty = [&](int x) { return top[x] > bottom[x]; };
    std::vector<int> restTop, restBottom;
    for (int x = 0; x < n;) {
        if (empty(x)) {
            ++x;
            continue;
        }
        const int start = x;
        int sharedTop = top[x], sharedBottom = bottom[x];
        const int least = std::max(kLeastShared, (sharedBottom - sharedTop + 1) / 2);
        for (++x; x < n && !empty(x); ++x) {
            const int t = std::max(sharedTop, top[x]), b = std::min(sharedBottom, bottom[x]);
            if (b - t + 1 < least) break;
            sharedTop = t;
            sharedBottom = b;
        }
        out.push_back(QRect(left + start, sharedTop, x - start, sharedBottom - sharedTop + 1));
        if (x - start == 1) continue;  // a single column is covered whole
        const auto width = static_cast<std::size_t>(x - start);
        restTop.resize(width);
        restBottom.resize(width);
        for (std::size_t c = 0; c < width; ++c) {  // above the shared rows
            restTop[c] = top[start + static_cast<int>(c)];
            restBottom[c] = sharedTop - 1;
        }
        coverWithRectangles(restTop.data(), restBottom.data(), x - start, left + start, out);
        for (std::size_t c = 0; c < width; ++c) {  // below them
            restTop[c] = sharedBottom + 1;
            restBottom[c] = bottom[start + static_cast<int>(c)];
        }
        coverWithRectangles(restTop.data(), restBottom.data(), x - start, left + start, out);
    }
}

}  // namespace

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
    const QRect clip = clipRect();
    if (clip.isEmpty()) return;
    const int width = std::max(1, mPen.width());
    const int before = (width - 1) / 2;  // pixels of the pen left of and above its centre
    const int after = width - 1 - before;

    pixels_.clear();
    for (const auto& c : columns_)
        pixels_.push_back({key->coordToPixel(c.x), value->coordToPixel(c.extent.max),
                           value->coordToPixel(c.extent.min)});
    // The ink of each pixel column: the union of the pen-wide bars that reach it.
    top_.assign(static_cast<std::size_t>(clip.width()), std::numeric_limits<int>::max());
    bottom_.assign(top_.size(), std::numeric_limits<int>::min());
    const auto clampRow = [&clip](double y) {
        return static_cast<int>(
            std::clamp<double>(std::round(y), clip.top() - 1, clip.bottom() + 1));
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
        const double x = std::round(pixels_[i].x) - clip.left();
        if (x < -width || x > clip.width() + width) continue;
        const int centre = static_cast<int>(x);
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
    rects_.clear();
    coverWithRectangles(top_.data(), bottom_.data(), static_cast<int>(top_.size()), left, rects_);
    // One call for all of them: the raster engine fills a list of rectangles
    // without the painter's bookkeeping for each.
    painter->setAntialiasing(false);
    painter->setPen(Qt::NoPen);
    painter->setBrush(mPen.color());
    painter->drawRects(rects_.data(), static_cast<int>(rects_.size()));
}
