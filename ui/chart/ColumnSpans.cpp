#include "ColumnSpans.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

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
    const QRect clip = clipRect();
    if (clip.isEmpty()) return;
    if (stack_) stack_->prepare(*this, clip);
    // Without a stack, or with a frame prepared for another clip (the stack's
    // lowest series was not drawn first with this one), the series is drawn
    // whole, as a series of its own.
    if (!stack_ || preparedClip_ != clip) {
        inkFrame(clip);
        hiddenTop_.clear();
        hiddenBottom_.clear();
    }
    fillInk(painter, clip.left());
    if (drawing_ == Drawing::Line) blendEdges(painter);
}

void ColumnSpans::inkFrame(const QRect& clip) {
    preparedClip_ = clip;
    top_.assign(static_cast<std::size_t>(clip.width()), std::numeric_limits<int>::max());
    bottom_.assign(top_.size(), std::numeric_limits<int>::min());
    edges_.clear();
    QCPAxis* key = keyAxis();
    QCPAxis* value = valueAxis();
    if (bins_.empty() || !key || !value) return;
    const int width = std::max(1, mPen.width());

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
    switch (drawing_) {
        case Drawing::Spans:
            inkBins(clip, width);
            break;
        case Drawing::CloseSamples:
            inkCloseSamples(clip, width);
            break;
        case Drawing::Line:
            inkLine(clip, std::max(0.5, mPen.widthF() / 2));
            break;
    }
}

void ColumnSpans::inkBins(const QRect& clip, int width) {
    const int before = (width - 1) / 2;  // pixels of the pen left of and above its centre
    const int after = width - 1 - before;
    // The ink of each pixel column: the union of the pen-wide bars that reach it.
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
}

void ColumnSpans::inkCloseSamples(const QRect& clip, int width) {
    const int before = (width - 1) / 2;  // pixels of the pen left of and above its centre
    const int after = width - 1 - before;
    // A pixel is mostly under a pen of this width where the line passes within
    // half the width of its centre: column x takes the rows the line goes
    // through between x - reach and x + reach. Beside the samples in that
    // stretch, the line's height where it enters and where it leaves.
    const double reach = width / 2.0;
    const auto lineAt = [](const Pixels& a, const Pixels& b, double x) {
        return a.top + (b.top - a.top) * (x - a.x) / (b.x - a.x);
    };
    const auto clampRow = [&clip](double y) {
        return nearest(std::clamp<double>(y, clip.top() - 1, clip.bottom() + 1));
    };
    const std::size_t n = pixels_.size();
    std::size_t next = 0;  // the first sample right of the stretch's start
    for (int c = 0; c < clip.width(); ++c) {
        const double from = c + clip.left() - reach, to = c + clip.left() + reach;
        while (next < n && pixels_[next].x <= from) ++next;
        double low = std::numeric_limits<double>::infinity(), high = -low;
        const auto take = [&low, &high](double y) {
            low = std::min(low, y);
            high = std::max(high, y);
        };
        if (next > 0 && next < n) take(lineAt(pixels_[next - 1], pixels_[next], from));
        std::size_t i = next;
        for (; i < n && pixels_[i].x < to; ++i) take(pixels_[i].top);
        if (i > 0 && i < n) take(lineAt(pixels_[i - 1], pixels_[i], to));
        if (!(low <= high)) continue;
        const auto at = static_cast<std::size_t>(c);
        top_[at] = clampRow(low) - before;
        bottom_[at] = clampRow(high) + after;
    }
}

namespace {

// Where the band that a pen of the given radius sweeps along a segment (its
// ends cut square) crosses the vertical line through x, widened into
// low .. high. The pen's round ends are the discs around the samples, drawn on
// their own. What does not depend on x is worked out once for the segment.
class Band {
  public:
    Band(double ax, double ay, double bx, double by, double radius)
        : ax_(ax), ay_(ay), radius_(radius) {
        const double dx = bx - ax, dy = by - ay;
        const double length = std::sqrt(dx * dx + dy * dy);
        left_ = std::min(ax, bx);
        right_ = std::max(ax, bx);
        if (length == 0) return;
        // The band's points are a + t (b - a) + u n, 0 <= t <= 1, |u| <= radius, with n
        // the unit normal; on the line through x, u is linear in t.
        const double nx = -dy / length;
        ny_ = dx / length;
        dy_ = dy;
        if (nx == 0) {
            kind_ = Kind::Level;
            return;
        }
        kind_ = Kind::Sloped;
        perX_ = 1 / nx;
        du_ = -dx / nx;
        left_ -= radius * std::abs(nx);
        right_ += radius * std::abs(nx);
    }
    // The columns' x that the band may reach.
    double left() const { return left_; }
    double right() const { return right_; }

    void crossing(double x, double& low, double& high) const {
        if (kind_ == Kind::None) return;
        if (kind_ == Kind::Level) {
            if (x >= left_ && x <= right_) {
                low = std::min(low, ay_ - radius_);
                high = std::max(high, ay_ + radius_);
            }
            return;
        }
        const double u0 = (x - ax_) * perX_;
        double t0 = 0, t1 = 1;
        if (du_ == 0) {
            if (std::abs(u0) > radius_) return;
        } else {
            const double ta = (-radius_ - u0) / du_, tb = (radius_ - u0) / du_;
            t0 = std::max(t0, std::min(ta, tb));
            t1 = std::min(t1, std::max(ta, tb));
            if (t0 > t1) return;
        }
        const double y0 = ay_ + t0 * dy_ + (u0 + t0 * du_) * ny_,
                     y1 = ay_ + t1 * dy_ + (u0 + t1 * du_) * ny_;
        low = std::min(low, std::min(y0, y1));
        high = std::max(high, std::max(y0, y1));
    }

  private:
    enum class Kind { None, Level, Sloped };
    double ax_, ay_, radius_;
    double left_ = 0, right_ = 0;
    Kind kind_ = Kind::None;
    double dy_ = 0, ny_ = 0, perX_ = 0, du_ = 0;
};

}  // namespace

void ColumnSpans::inkLine(const QRect& clip, double radius) {
    // Pixel (x, y) has its centre at coordinate (x, y), as for the antialiased painter.
    const double infinity = std::numeric_limits<double>::infinity();
    low_.assign(top_.size(), infinity);
    high_.assign(top_.size(), -infinity);
    const int columns = clip.width();
    // The columns from x = from to x = to, as indexes into low_ and high_.
    const auto eachColumn = [&](double from, double to, const auto& crossing) {
        from -= clip.left();
        to -= clip.left();
        if (to < 0 || from > columns - 1) return;
        const int first = std::max(0, static_cast<int>(std::ceil(from))),
                  last = std::min(columns - 1, static_cast<int>(std::floor(to)));
        for (int c = first; c <= last; ++c)
            crossing(c + clip.left(), low_[static_cast<std::size_t>(c)],
                     high_[static_cast<std::size_t>(c)]);
    };
    // The pen's swept outline is the union of the bands between neighbours and
    // a disc around every sample; in each column, that union is one run.
    const double squared = radius * radius;
    for (const Pixels& p : pixels_)
        eachColumn(p.x - radius, p.x + radius, [&](double x, double& low, double& high) {
            const double dx = x - p.x;
            const double h = std::sqrt(std::max(0.0, squared - dx * dx));
            low = std::min(low, p.top - h);
            high = std::max(high, p.top + h);
        });
    for (std::size_t i = 1; i < pixels_.size(); ++i) {
        const Band band{pixels_[i - 1].x, pixels_[i - 1].top, pixels_[i].x, pixels_[i].top, radius};
        eachColumn(band.left(), band.right(),
                   [&band](double x, double& low, double& high) { band.crossing(x, low, high); });
    }

    // Rows whose whole height is inside the pen are solid; the row where it starts and
    // the one where it ends are covered in part.
    edges_.clear();
    const double above = clip.top() - 1, below = clip.bottom() + 1;
    for (int c = 0; c < columns; ++c) {
        const auto i = static_cast<std::size_t>(c);
        if (!(low_[i] <= high_[i])) continue;
        const double low = std::clamp(low_[i], above, below),
                     high = std::clamp(high_[i], above, below);
        const int first = nearest(low), last = nearest(high);
        const int x = c + clip.left();
        const auto partly = [this, x](int y, double covered) {
            const int coverage = static_cast<int>(covered * 255 + 0.5);
            if (coverage > 0) edges_.push_back({x, y, coverage});
        };
        if (first == last) {
            partly(first, high - low);
            continue;
        }
        const double firstCovered = first + 0.5 - low, lastCovered = high - (last - 0.5);
        top_[i] = firstCovered >= 254.5 / 255 ? first : first + 1;
        bottom_[i] = lastCovered >= 254.5 / 255 ? last : last - 1;
        if (top_[i] != first) partly(first, firstCovered);
        if (bottom_[i] != last) partly(last, lastCovered);
    }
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
    if (fillSolidRects(*painter, rects.data(), count, mPen.color())) return;
    // One call for all of them: the painter fills a list of rectangles without
    // its bookkeeping for each.
    painter->setPen(Qt::NoPen);
    painter->setBrush(mPen.color());
    painter->drawRects(rects.data(), count);
}

void ColumnSpans::blendEdges(QCPPainter* painter) {
    const int count = static_cast<int>(edges_.size());
    if (blendPixels(*painter, edges_.data(), count, mPen.color())) return;
    QColor colour = mPen.color();
    for (const EdgePixel& p : edges_) {
        colour.setAlpha(p.coverage);
        painter->fillRect(QRect(p.x, p.y, 1, 1), colour);
    }
}
