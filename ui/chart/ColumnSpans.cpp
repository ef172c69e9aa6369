#include "ColumnSpans.h"

#include <algorithm>
#include <cmath>

#include "Guarded.h"
#include "SolidFill.h"

ColumnSpans::ColumnSpans(QCPAxis* keyAxis, QCPAxis* valueAxis)
    : QCPAbstractPlottable(keyAxis, valueAxis) {
    setSelectable(QCP::stNone);
}

double ColumnSpans::selectTest(const QPointF&, bool, QVariant*) const {
    return -1;
}

QCPRange ColumnSpans::getKeyRange(bool& foundRange, QCP::SignDomain) const {
    foundRange = !bins_.empty();
    return foundRange ? QCPRange(bins_.front().x + keyOffset_, bins_.back().x + keyOffset_)
                      : QCPRange();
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
    const QRect clip = clipRect();
    if (clip.isEmpty()) return;
    if (painter->modes().testFlag(QCPPainter::pmVectorized)) {
        drawPath(painter);
        return;
    }
    if (stack_) stack_->prepare(*this, clip);
    // Without a stack, or with a frame prepared for another clip (the stack's
    // lowest series was not drawn first with this one), the series is drawn
    // whole, as a series of its own.
    if (!stack_ || preparedClip_ != clip) {
        inkFrame(clip);
        hiddenTop_.clear();
        hiddenBottom_.clear();
    }
    if (translucent()) {
        // Spans that show the series under them: none of their rows is left out,
        // and the stack's lowest series blends all of them at once.
        if (stack_ && preparedClip_ == clip && stack_->paintTranslucent(*this, painter)) return;
        if (paintTranslucent(painter, clip.left())) return;
        fillInk(painter, clip.left());
        return;
    }
    if (!banded_ && paintInColumns(painter, clip.left())) return;
    fillInk(painter, clip.left());
    if (blended_) blendEdges(painter, clip.left());
}

bool ColumnSpans::paintInColumns(QCPPainter* painter, int left) {
    // The rows, and the line's two blended pixels, are written one column after
    // the other: gathering them into rectangles and pixel lists first would cost
    // more than the ink. Tall ink leaves out the rows that the series above
    // cover whole; thin ink, shared by few pixels with the others, is painted
    // whole, and painted over by those series, drawn later.
    InkColumns ink;
    ink.left = left;
    ink.count = static_cast<int>(top_.size());
    ink.top = top_.data();
    ink.bottom = bottom_.data();
    if (blended_) {
        ink.upper = lineEdges_.upper.data();
        ink.upperCoverage = lineEdges_.upperCoverage.data();
        ink.lower = lineEdges_.lower.data();
        ink.lowerCoverage = lineEdges_.lowerCoverage.data();
    }
    if (hiddenTop_.size() == top_.size()) {
        ink.hiddenTop = hiddenTop_.data();
        ink.hiddenBottom = hiddenBottom_.data();
    }
    painter->setAntialiasing(false);
    return paintColumns(*painter, ink, mPen.color());
}

bool ColumnSpans::paintTranslucent(QCPPainter* painter, int left) {
    const TranslucentBand band{top_.data(), bottom_.data(), mPen.color().rgba() | 0xff000000u};
    painter->setAntialiasing(false);
    return paintTranslucentBands(*painter, left, static_cast<int>(top_.size()), &band, 1,
                                 static_cast<unsigned>(spanAlpha_));
}

QColor ColumnSpans::inkColour() const {
    QColor colour = mPen.color();
    if (translucent()) colour.setAlpha(spanAlpha_);
    return colour;
}

void ColumnSpans::fillInk(QCPPainter* painter, int left) {
    if (hiddenTop_.size() != top_.size()) {
        fillRuns(painter, top_, bottom_, left);
        return;
    }
    // Each column's rows above the hidden ones, then those below them.
    runTop_.resize(top_.size());
    runBottom_.resize(top_.size());
    for (std::size_t c = 0; c < top_.size(); ++c) {
        const bool hidden = hiddenTop_[c] <= hiddenBottom_[c];
        runTop_[c] = top_[c];
        runBottom_[c] = hidden ? std::min(bottom_[c], hiddenTop_[c] - 1) : bottom_[c];
    }
    fillRuns(painter, runTop_, runBottom_, left);
    for (std::size_t c = 0; c < top_.size(); ++c) {
        const bool hidden = hiddenTop_[c] <= hiddenBottom_[c];
        runTop_[c] = hidden ? std::max(top_[c], hiddenBottom_[c] + 1) : 0;
        runBottom_[c] = hidden ? bottom_[c] : -1;
    }
    fillRuns(painter, runTop_, runBottom_, left);
}

void ColumnSpans::fillRuns(QCPPainter* painter, const std::vector<int>& top,
                           const std::vector<int>& bottom, int left) {
    const std::vector<QRect>& rects = cover_.cover(top, bottom, left);
    const int count = static_cast<int>(rects.size());
    // Without antialiasing the painter also drops its half-pixel shift, so the
    // rectangles land on the pixels they name.
    painter->setAntialiasing(false);
    const QColor colour = inkColour();
    if (fillSolidRects(*painter, rects.data(), count, colour)) return;
    // One call for all of them: the painter fills a list of rectangles without
    // its bookkeeping for each.
    painter->setPen(Qt::NoPen);
    painter->setBrush(colour);
    painter->drawRects(rects.data(), count);
}

void ColumnSpans::blendEdges(QCPPainter* painter, int left) {
    // A pixel that a series above covers solid would be painted over whole: it
    // is not blended at all.
    const bool stacked = hiddenTop_.size() == top_.size();
    QColor colour = mPen.color();
    const auto blend = [&](std::size_t c, int y, int coverage) {
        if (coverage <= 0 || (stacked && hiddenTop_[c] <= y && y <= hiddenBottom_[c])) return;
        colour.setAlpha(std::min(coverage, 255));
        painter->fillRect(QRect(left + static_cast<int>(c), y, 1, 1), colour);
    };
    for (std::size_t c = 0; c < lineEdges_.upper.size(); ++c) {
        blend(c, lineEdges_.upper[c], lineEdges_.upperCoverage[c]);
        blend(c, lineEdges_.lower[c], lineEdges_.lowerCoverage[c]);
    }
}

void ColumnSpans::markBreaks() {
    joined_.clear();
    const bool broken = breaks_ && !breaks_->empty();
    if ((!broken && !(longestJoin_ > 0)) || drawing_ == Drawing::Spans || bins_.size() < 2) return;
    joined_.assign(bins_.size(), 1);
    if (QCPAxis* value = valueAxis(); longestJoin_ > 0 && value) {
        const auto row = [&](const SampleHistory::Bin& bin) {
            return value->coordToPixel(bin.extent.max * valueScale_ + valueShift_);
        };
        double before = row(bins_.front());
        for (std::size_t i = 1; i < bins_.size(); ++i) {
            const double at = row(bins_[i]);
            if (std::abs(at - before) > longestJoin_) joined_[i] = 0;
            before = at;
        }
    }
    if (!broken) return;
    // A break at sample b lies between X = b - 1 and X = b: the first one right
    // of a bin at x is the first b above x + 0.5. Looked up from bin to bin, so
    // that the breaks between two far-off bins cost one search.
    const auto rightOf = [this](std::vector<std::size_t>::const_iterator from, double x) {
        return std::lower_bound(from, breaks_->end(), x + 0.5, [](std::size_t b, double at) {
            return static_cast<double>(b) < at;
        });
    };
    auto next = rightOf(breaks_->begin(), bins_.front().x);
    for (std::size_t i = 1; i < bins_.size() && next != breaks_->end(); ++i) {
        if (static_cast<double>(*next) - 0.5 >= bins_[i].x) continue;
        joined_[i] = 0;
        next = rightOf(next, bins_[i].x);
    }
}
