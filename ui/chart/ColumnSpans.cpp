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

// Rows beyond every pixel, for the edges of the line out of reach of a column.
constexpr double kFar = 1e9;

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
    if (drawing_ == Drawing::Line) blendEdges(painter, clip.left());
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
            // A line that climbs several rows a column between most of its samples,
            // as noise does, shows its partly covered ends hardly at all, and
            // scanned costs several times the solid rows of close samples.
            // Samples closer than the pen is wide are all but upright between them too.
            if (const double radius = std::max(0.5, mPen.widthF() / 2);
                mostlySteep() || !apart(2 * radius))
                inkCloseSamples(clip, width);
            else
                inkLine(clip, radius);
            break;
    }
}

bool ColumnSpans::mostlySteep() const {
    std::size_t steep = 0;
    for (std::size_t i = 1; i < pixels_.size(); ++i)
        steep += std::abs(pixels_[i].top - pixels_[i - 1].top) >=
                 kSteepRows * std::abs(pixels_[i].x - pixels_[i - 1].x);
    return pixels_.size() > 1 && 2 * steep > pixels_.size() - 1;
}

bool ColumnSpans::apart(double spacing) const {
    for (std::size_t i = 1; i < pixels_.size(); ++i)
        if (!(pixels_[i].x - pixels_[i - 1].x >= spacing)) return false;
    return true;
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
    const std::size_t n = pixels_.size();
    // The slope of each segment, worked out once rather than in every column
    // that the segment reaches.
    slopes_.resize(n);
    for (std::size_t i = 1; i < n; ++i)
        slopes_[i] = (pixels_[i].top - pixels_[i - 1].top) / (pixels_[i].x - pixels_[i - 1].x);
    // The height at x of the segment that ends at sample i.
    const auto lineAt = [this](std::size_t i, double x) {
        return pixels_[i].top + slopes_[i] * (x - pixels_[i].x);
    };
    const auto clampRow = [&clip](double y) {
        return nearest(std::clamp<double>(y, clip.top() - 1, clip.bottom() + 1));
    };
    std::size_t next = 0;  // the first sample right of the stretch's start
    for (int c = 0; c < clip.width(); ++c) {
        const double from = c + clip.left() - reach, to = c + clip.left() + reach;
        while (next < n && pixels_[next].x <= from) ++next;
        double low = std::numeric_limits<double>::infinity(), high = -low;
        const auto take = [&low, &high](double y) {
            low = std::min(low, y);
            high = std::max(high, y);
        };
        if (next > 0 && next < n) take(lineAt(next, from));
        std::size_t i = next;
        for (; i < n && pixels_[i].x < to; ++i) take(pixels_[i].top);
        if (i > 0 && i < n) take(lineAt(i, to));
        if (!(low <= high)) continue;
        const auto at = static_cast<std::size_t>(c);
        top_[at] = clampRow(low) - before;
        bottom_[at] = clampRow(high) + after;
    }
}

void ColumnSpans::prepareJoints(double radius) {
    // The two sentinels at each end lie infinitely far off, with strips that
    // reach no column, so that every column can look at the same neighbours.
    const double infinity = std::numeric_limits<double>::infinity();
    // A strip of no segment has its lower edge above its upper one.
    const Joint far{-infinity, 0, 0, 0, -kFar, infinity, -infinity, infinity, -infinity};
    joints_.assign(1, far);
    for (std::size_t i = 0; i < pixels_.size(); ++i) {
        const Pixels& b = pixels_[i];
        Joint joint = far;
        joint.x = b.x;
        joint.y = b.top;
        if (i > 0) {
            // The upper edge is the capsule's where the disc touching it there has
            // its centre on the segment: the columns from a.x + shift to b.x +
            // shift, shift being the radius' part along x of the normal. The lower
            // edge likewise, from a.x - shift to b.x - shift.
            const Pixels& a = pixels_[i - 1];
            const double slope = (b.top - a.top) / (b.x - a.x);
            const double secant = std::sqrt(1 + slope * slope);
            const double shift = radius * slope / secant;
            joint.slope = slope;
            joint.start = a.top - slope * a.x;
            joint.half = radius * secant;
            joint.upperFrom = a.x + shift;
            joint.upperTo = b.x + shift;
            joint.lowerFrom = a.x - shift;
            joint.lowerTo = b.x - shift;
        }
        joints_.push_back(joint);
    }
    joints_.push_back(far);
    joints_.back().x = infinity;
    joints_.push_back(joints_.back());
}

void ColumnSpans::inkLine(const QRect& clip, double radius) {
    // Pixel (x, y) has its centre at coordinate (x, y), as for the antialiased
    // painter. The pen's swept outline is the union of a capsule around each
    // segment: the discs around its two samples and the strip between them; in
    // each column that union is one run. With the samples at least the pen's
    // width apart, a column within the pen's reach of a sample takes that
    // sample's disc and the strips of the two segments that meet there; any
    // other column, the strip of the segment it crosses.
    prepareJoints(radius);
    const double squared = radius * radius;
    const double above = clip.top() - 1, below = clip.bottom() + 1;
    const auto coverage = [](double covered) { return static_cast<int>(covered * 255 + 0.5); };
    edges_.resize(2 * top_.size());
    std::size_t kept = 0;
    const int columns = clip.width();
    // The joint of the first sample right of the column.
    std::size_t next = 1;
    while (joints_[next].x <= clip.left()) ++next;
    for (int c = 0; c < columns; ++c) {
        const int x = c + clip.left();
        const double at = x;
        next += joints_[next].x <= at;  // the samples are a pixel apart or more
        double low, high;
        const double before = at - joints_[next - 1].x, after = joints_[next].x - at;
        if (before <= radius || after <= radius) {
            // The sample's disc, and the strips of the segments that end and start
            // there where their edges are the outline's. An edge out of reach gives
            // kFar rows beyond every pixel: arithmetic, where a choice would be a
            // branch that no prediction gets right.
            const std::size_t j = before <= radius ? next - 1 : next;
            const Joint &p = joints_[j], &n = joints_[j + 1];
            const double dx = at - p.x;
            const double h = std::sqrt(std::max(squared - dx * dx, 0.0));
            const double y = p.start + p.slope * at, ny = n.start + n.slope * at;
            const auto far = [](bool beyond) { return static_cast<double>(beyond) * kFar; };
            low = std::min(p.y - h, std::min(y - p.half + far(at > p.upperTo),
                                             ny - n.half + far(at < n.upperFrom)));
            high = std::max(p.y + h, std::max(y + p.half - far(at > p.lowerTo),
                                              ny + n.half - far(at < n.lowerFrom)));
        } else {
            // More than the pen's reach from both samples: both edges of the strip
            // of the segment between them.
            const Joint& s = joints_[next];
            const double y = s.start + s.slope * at;
            low = y - s.half;
            high = y + s.half;
        }
        if (!(low <= high)) continue;

        // Rows whose whole height is inside the pen are solid; the row where it
        // starts and the one where it ends are covered in part. Noise gives
        // coverages with no pattern to them, so there is no branch on them: each
        // column writes its two edge pixels and keeps those partly covered.
        low = std::clamp(low, above, below);
        high = std::clamp(high, above, below);
        const int first = nearest(low), last = nearest(high);
        if (first == last) {
            const int covered = coverage(high - low);
            edges_[kept] = {x, first, covered};
            kept += covered > 0;
            continue;
        }
        const int firstCovered = coverage(first + 0.5 - low),
                  lastCovered = coverage(high - (last - 0.5));
        const bool firstPartly = firstCovered < 255, lastPartly = lastCovered < 255;
        const auto i = static_cast<std::size_t>(c);
        top_[i] = first + firstPartly;
        bottom_[i] = last - lastPartly;
        edges_[kept] = {x, first, firstCovered};
        kept += firstPartly && firstCovered > 0;
        edges_[kept] = {x, last, lastCovered};
        kept += lastPartly && lastCovered > 0;
    }
    edges_.resize(kept);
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

void ColumnSpans::blendEdges(QCPPainter* painter, int left) {
    // A pixel that a series above covers solid would be painted over whole: it
    // is not blended at all.
    if (hiddenTop_.size() == top_.size())
        std::erase_if(edges_, [this, left](const EdgePixel& p) {
            const auto c = static_cast<std::size_t>(p.x - left);
            return hiddenTop_[c] <= p.y && p.y <= hiddenBottom_[c];
        });
    const int count = static_cast<int>(edges_.size());
    if (blendPixels(*painter, edges_.data(), count, mPen.color())) return;
    QColor colour = mPen.color();
    for (const EdgePixel& p : edges_) {
        colour.setAlpha(p.coverage);
        painter->fillRect(QRect(p.x, p.y, 1, 1), colour);
    }
}
