// The ink of the three drawings: bins, close samples and the line, each worked
// out column by column for the frame. Apart from the plottable's painting so
// that the column arithmetic stays together in one unit, where it is inlined.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "ColumnSpans.h"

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

// The row nearest y, kept from a row above the clip to a row below it. The
// clip's rows are held by value: read through a reference to the clip, they
// would be read again after every store of a row.
struct RowsWithin {
    double above, below;
    explicit RowsWithin(const QRect& clip) : above(clip.top() - 1.0), below(clip.bottom() + 1.0) {}
    int operator()(double y) const { return nearest(std::clamp(y, above, below)); }
};

// The strip of the pen around one segment: its upper edge is upper + slope * x
// and its lower edge lower + slope * x, the outline's edges in the columns from
// upperFrom to upperTo and from lowerFrom to lowerTo.
struct Strip {
    double slope = 0;
    // A strip of no segment reaches no row, and its edges are the outline's nowhere.
    double upper = kFar, lower = -kFar;
    int upperFrom = std::numeric_limits<int>::max(), upperTo = std::numeric_limits<int>::min();
    int lowerFrom = upperFrom, lowerTo = upperTo;
};

// The first column at or right of x, and the last at or left of it, in a frame
// of that many columns; x kept within a column of the frame, so that far-off
// samples round as any other, and rounded without a call into the maths library.
constexpr double kOffset = 1 << 24;
double withinFrame(double x, int columns) {
    return std::clamp(x, -1.0, columns + 1.0);
}
int columnFrom(double x, int columns) {
    return static_cast<int>(kOffset) - static_cast<int>(kOffset - withinFrame(x, columns));
}
int columnTo(double x, int columns) {
    return static_cast<int>(withinFrame(x, columns) + kOffset) - static_cast<int>(kOffset);
}

// The strip of the segment from (ax, ay) to (bx, by), in a frame of that many
// columns. The upper edge is the capsule's where the disc touching it there has
// its centre on the segment: from ax + shift to bx + shift, shift being the
// radius' part along x of the normal. The lower edge likewise, from ax - shift to
// bx - shift.
Strip stripOf(double ax, double ay, double bx, double by, double radius, int columns) {
    const double slope = (by - ay) / (bx - ax);
    const double secant = std::sqrt(1 + slope * slope);
    const double shift = radius * slope / secant;
    const double start = ay - slope * ax, half = radius * secant;
    return {slope,
            start - half,
            start + half,
            columnFrom(ax + shift, columns),
            columnTo(bx + shift, columns),
            columnFrom(ax - shift, columns),
            columnTo(bx - shift, columns)};
}

// The rows of columns begin .. end - 1 whose whole height lies between lows[c]
// and highs[c], into tops and bottoms, and the partly covered rows above and
// below them into upper and lower, with how much of each is covered (0 .. 255,
// 0: no pixel); a run within one row covers that row alone, in part. The rows
// kept from above - 1 to below + 1. Noise gives coverages with no pattern to
// them, so there is no branch on them, nor on anything else: on arrays of their
// own, apart from one another, the loop works on several columns at a time.
void edgeRows(const double* __restrict lows, const double* __restrict highs, int begin, int end,
              double above, double below, int* __restrict tops, int* __restrict bottoms,
              int* __restrict upper, int* __restrict upperCoverage, int* __restrict lower,
              int* __restrict lowerCoverage) {
    const auto coverage = [](double covered) { return static_cast<int>(covered * 255 + 0.5); };
    for (int c = begin; c < end; ++c) {
        double low = lows[c], high = highs[c];
        low = low < above ? above : low;
        low = low > below ? below : low;
        high = high < above ? above : high;
        high = high > below ? below : high;
        const int first = nearest(low), last = nearest(high);
        const int whole = coverage(high - low), upperPart = coverage(first + 0.5 - low),
                  lowerPart = coverage(high - (last - 0.5));
        const int single = first == last;
        const int firstCovered = single ? whole : upperPart;
        const int firstPartly = single | (firstCovered < 255);
        const int lastPartly = (1 - single) & (lowerPart < 255);
        tops[c] = single ? std::numeric_limits<int>::max() : first + firstPartly;
        bottoms[c] = single ? std::numeric_limits<int>::min() : last - lastPartly;
        upper[c] = first;
        upperCoverage[c] = firstPartly ? firstCovered : 0;
        lower[c] = last;
        lowerCoverage[c] = lastPartly ? lowerPart : 0;
    }
}

// Each of count columns takes the smallest of tops[c .. c + width - 1] into
// top[c] and the largest of bottoms[c .. c + width - 1] into bottom[c]; with no
// branch, several columns at a time.
void widen(const int* __restrict tops, const int* __restrict bottoms, int* __restrict top,
           int* __restrict bottom, int count, int width) {
    for (int k = 0; k < width; ++k)
        for (int c = 0; c < count; ++c) {
            const int t = tops[c + k], b = bottoms[c + k];
            top[c] = t < top[c] ? t : top[c];
            bottom[c] = b > bottom[c] ? b : bottom[c];
        }
}

}  // namespace

void ColumnSpans::inkFrame(const QRect& clip) {
    preparedClip_ = clip;
    blended_ = false;
    thin_ = true;
    banded_ = false;
    top_.assign(static_cast<std::size_t>(clip.width()), std::numeric_limits<int>::max());
    bottom_.assign(top_.size(), std::numeric_limits<int>::min());
    QCPAxis* key = keyAxis();
    QCPAxis* value = valueAxis();
    if (bins_.empty() || !key || !value) return;
    const int width = std::max(1, mPen.width());

    pixels_.resize(bins_.size());
    if (key->scaleType() == QCPAxis::stLinear && value->scaleType() == QCPAxis::stLinear) {
        const AxisMap toX(*key), toY(*value);
        const double offset = keyOffset_, scale = valueScale_, shift = valueShift_;
        for (std::size_t i = 0; i < bins_.size(); ++i)
            pixels_[i] = {toX(bins_[i].x + offset), toY(bins_[i].extent.max * scale + shift),
                          toY(bins_[i].extent.min * scale + shift)};
    } else {
        for (std::size_t i = 0; i < bins_.size(); ++i)
            pixels_[i] = {key->coordToPixel(bins_[i].x + keyOffset_),
                          value->coordToPixel(bins_[i].extent.max * valueScale_ + valueShift_),
                          value->coordToPixel(bins_[i].extent.min * valueScale_ + valueShift_)};
    }
    markBreaks();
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
                mostlySteep() || !apart(2 * radius)) {
                inkCloseSamples(clip, width);
            } else {
                inkLine(clip, radius);
                blended_ = true;
            }
            break;
    }
    // The line goes column by column whatever its height: its blended pixels do.
    if (blended_) return;
    std::int64_t rows = 0, moves = 0;
    for (std::size_t c = 0; c < top_.size(); ++c) {
        const bool inked = top_[c] <= bottom_[c];
        rows += inked ? std::int64_t{bottom_[c]} - top_[c] + 1 : 0;
        if (c > 0 && inked && top_[c - 1] <= bottom_[c - 1])
            moves += std::abs(std::int64_t{top_[c]} - top_[c - 1]) +
                     std::abs(std::int64_t{bottom_[c]} - bottom_[c - 1]);
    }
    thin_ = rows <= kThinRows * static_cast<std::int64_t>(top_.size());
    banded_ = !thin_ && kBandMoves * moves < rows;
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
    // Each bin's rows go first to the column of its centre; then each column
    // takes the rows of the centres within the pen's reach, from after columns
    // left of it to before columns right. Centre k is at column k - after.
    const int columns = clip.width();
    const double left = clip.left();
    centreTop_.assign(static_cast<std::size_t>(columns + width - 1),
                      std::numeric_limits<int>::max());
    centreBottom_.assign(centreTop_.size(), std::numeric_limits<int>::min());
    const RowsWithin clampRow(clip);
    for (std::size_t i = 0; i < pixels_.size(); ++i) {
        double top = pixels_[i].top, bottom = pixels_[i].bottom;
        // The line between two bins crosses their common edge halfway between their
        // spans: each bin reaches to that point. Halfway lies beyond the bin's own
        // span just where the neighbour's does: the larger reach, with no branch
        // on how noise turns.
        const auto reach = [&top, &bottom](const Pixels& neighbour) {
            top = std::min(top, (neighbour.bottom + top) / 2);
            bottom = std::max(bottom, (neighbour.top + bottom) / 2);
        };
        if (i > 0) reach(pixels_[i - 1]);
        if (i + 1 < pixels_.size()) reach(pixels_[i + 1]);
        const double x = pixels_[i].x - left;
        if (x < -width - 1 || x > columns + width + 1) continue;
        const int k = nearest(x) + after;
        if (k < 0 || k >= static_cast<int>(centreTop_.size())) continue;
        auto& ct = centreTop_[static_cast<std::size_t>(k)];
        auto& cb = centreBottom_[static_cast<std::size_t>(k)];
        ct = std::min(ct, clampRow(top) - before);
        cb = std::max(cb, clampRow(bottom) + after);
    }
    widen(centreTop_.data(), centreBottom_.data(), top_.data(), bottom_.data(), columns, width);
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
    const RowsWithin clampRow(clip);
    std::size_t next = 0;  // the first sample right of the stretch's start
    const int columns = clip.width();
    const double left = clip.left();
    for (int c = 0; c < columns; ++c) {
        const double from = c + left - reach, to = c + left + reach;
        while (next < n && pixels_[next].x <= from) ++next;
        double low = std::numeric_limits<double>::infinity(), high = -low;
        const auto take = [&low, &high](double y) {
            low = std::min(low, y);
            high = std::max(high, y);
        };
        if (next > 0 && next < n && joins(next)) take(lineAt(next, from));
        std::size_t i = next;
        for (; i < n && pixels_[i].x < to; ++i) {
            // A break in the stretch: the column takes the side its centre lies on.
            if (i > next && !joins(i)) {
                if (pixels_[i].x > c + left) break;
                low = std::numeric_limits<double>::infinity();
                high = -low;
            }
            take(pixels_[i].top);
        }
        if (i > 0 && i < n && joins(i)) take(lineAt(i, to));
        if (!(low <= high)) continue;
        const auto at = static_cast<std::size_t>(c);
        top_[at] = clampRow(low) - before;
        bottom_[at] = clampRow(high) + after;
    }
}

void ColumnSpans::inkLine(const QRect& clip, double radius) {
    // Pixel (x, y) has its centre at coordinate (x, y), as for the antialiased
    // painter. The pen's swept outline is the union of a capsule around each
    // segment: the discs around its two samples and the strip between them; in
    // each column that union is one run. With the samples at least the pen's
    // width apart, a column within the pen's reach of a sample takes that
    // sample's disc and the strips of the two segments that meet there; any
    // other column, the strip of the segment it crosses. The work goes sample by
    // sample, over the few columns each one reaches: the strips and the sample
    // stay at hand, and no column waits on the one before it.
    const int columns = clip.width();
    const double left = clip.left();
    const std::size_t n = pixels_.size();
    const double squared = radius * radius;
    const int begin =
        std::clamp(columnFrom(pixels_.front().x - left - radius, columns), 0, columns);
    const int end = std::clamp(columnTo(pixels_.back().x - left + radius, columns) + 1, 0, columns);
    lineLow_.resize(static_cast<std::size_t>(columns));
    lineHigh_.resize(lineLow_.size());
    int done = begin - 1;  // the last column inked
    Strip before;          // the segment ending at the sample, none for the first
    for (std::size_t i = 0; i < n && done + 1 < end; ++i) {
        const double x = pixels_[i].x - left, y = pixels_[i].top;
        // Across a break the sample stands alone: no segment after it.
        const bool joinsNext = i + 1 < n && joins(i + 1);
        const Strip after =
            joinsNext ? stripOf(x, y, pixels_[i + 1].x - left, pixels_[i + 1].top, radius, columns)
                      : Strip{};
        // The strips of the sample's two segments where their edges are the
        // outline's. An edge out of reach gives kFar rows beyond every pixel: a
        // choice of values, where a branch would be one that no prediction gets
        // right.
        const int nearFrom = std::max(done + 1, columnFrom(x - radius, columns));
        const int nearTo = std::min(end - 1, columnTo(x + radius, columns));
        for (int c = nearFrom; c <= nearTo; ++c) {
            const double at = c;
            const double upperBefore = c > before.upperTo ? kFar : before.upper + before.slope * at;
            const double upperAfter = c < after.upperFrom ? kFar : after.upper + after.slope * at;
            const double lowerBefore =
                c > before.lowerTo ? -kFar : before.lower + before.slope * at;
            const double lowerAfter = c < after.lowerFrom ? -kFar : after.lower + after.slope * at;
            const auto k = static_cast<std::size_t>(c);
            lineLow_[k] = std::min(upperBefore, upperAfter);
            lineHigh_[k] = std::max(lowerBefore, lowerAfter);
        }
        // Between the strips' edges on the outside of the turn, the sample's disc
        // is the outline: a column or two, on one side, and none where the line
        // runs straight on. In the columns where either strip's edge is the
        // outline's, the disc lies within that strip.
        const auto disc = [&](int beforeTo, int afterFrom, std::vector<double>& edge, double side) {
            for (int c = std::max(nearFrom, beforeTo + 1); c <= std::min(nearTo, afterFrom - 1);
                 ++c) {
                const double dx = c - x;
                const double h = std::sqrt(std::max(squared - dx * dx, 0.0));
                edge[static_cast<std::size_t>(c)] = y + side * h;
            }
        };
        disc(before.upperTo, after.upperFrom, lineLow_, -1);
        disc(before.lowerTo, after.lowerFrom, lineHigh_, 1);
        done = std::max(done, nearTo);
        // The columns past the pen's reach of both this sample and the next: the
        // strip between them.
        if (i + 1 < n) {
            const int stripTo =
                std::min(end - 1, columnFrom(pixels_[i + 1].x - left - radius, columns) - 1);
            // Across a break, nothing: the same row for both edges covers no pixel.
            for (int c = done + 1; c <= stripTo; ++c) {
                const auto k = static_cast<std::size_t>(c);
                lineLow_[k] = joinsNext ? after.upper + after.slope * c : kFar;
                lineHigh_[k] = joinsNext ? after.lower + after.slope * c : kFar;
            }
            done = std::max(done, stripTo);
        }
        before = after;
    }

    // Rows whose whole height is inside the pen are solid; the row where it
    // starts and the one where it ends are covered in part. The columns the line
    // does not reach have no partly covered pixels.
    lineEdges_.upper.resize(top_.size());
    lineEdges_.lower.resize(top_.size());
    lineEdges_.upperCoverage.assign(top_.size(), 0);
    lineEdges_.lowerCoverage.assign(top_.size(), 0);
    edgeRows(lineLow_.data(), lineHigh_.data(), begin, end, clip.top() - 1, clip.bottom() + 1,
             top_.data(), bottom_.data(), lineEdges_.upper.data(), lineEdges_.upperCoverage.data(),
             lineEdges_.lower.data(), lineEdges_.lowerCoverage.data());
}
