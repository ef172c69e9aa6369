/*
 * Works out once per frame which rows of each pixel column each stacked series may leave
 * unpainted, and blends every translucent series into the image in one pass. Each series calls
 * prepare, and paintTranslucent when translucent, as it draws; only the lowest visible one does
 * the work, and the others read what it left: their hiddenTop_ and hiddenBottom_ runs, and
 * blended_. The lowest visible series must therefore be drawn first in a frame.
 */
#include "SeriesStack.h"

#include <algorithm>
#include <limits>

#include "ColumnSpans.h"
#include "SolidFill.h"

void SeriesStack::prepare(const ColumnSpans& drawing, const QRect& clip) {
    const auto lowest = std::find_if(series_.begin(), series_.end(),
                                     [](const ColumnSpans* s) { return s->visible(); });
    if (lowest == series_.end() || *lowest != &drawing) return;
    // Cleared at each frame's start, so that if the lowest series' blend fails, the higher ones
    // paint their own ink.
    blended_.clear();
    for (auto it = lowest; it != series_.end(); ++it)
        if ((*it)->visible()) (*it)->inkFrame(clip);
    // Thin ink is painted whole: where every series' is, the rows covered from
    // above are of no use. Under translucent ink every row shows.
    if (std::all_of(lowest, series_.end(),
                    [](const ColumnSpans* s) { return !s->visible() || s->paintsWhole(); }) ||
        std::any_of(lowest, series_.end(),
                    [](const ColumnSpans* s) { return s->visible() && s->translucent(); })) {
        for (auto it = lowest; it != series_.end(); ++it) {
            (*it)->hiddenTop_.clear();
            (*it)->hiddenBottom_.clear();
        }
        return;
    }
    const auto columns = static_cast<std::size_t>(std::max(0, clip.width()));
    // A run whose top lies below its bottom is empty, so no column starts covered.
    top_.assign(columns, std::numeric_limits<int>::max());
    bottom_.assign(columns, std::numeric_limits<int>::min());
    // From the top down, each series is handed the run covered above it before its own ink joins,
    // so it never hides its own rows.
    for (auto it = series_.rbegin(); it != series_.rend(); ++it) {
        ColumnSpans& s = **it;
        if (!s.visible()) continue;
        s.hiddenTop_ = top_;
        s.hiddenBottom_ = bottom_;
        for (std::size_t c = 0; c < columns; ++c) {
            const int t = s.top_[c], b = s.bottom_[c];
            if (t > b) continue;
            int& coveredTop = top_[c];
            int& coveredBottom = bottom_[c];
            if (coveredTop > coveredBottom) {
                coveredTop = t;
                coveredBottom = b;
            } else if (t <= coveredBottom + 1 && b >= coveredTop - 1) {
                coveredTop = std::min(coveredTop, t);
                coveredBottom = std::max(coveredBottom, b);
            } else if (b - t > coveredBottom - coveredTop) {
                coveredTop = t;
                coveredBottom = b;
            }
        }
    }
}

bool SeriesStack::paintTranslucent(const ColumnSpans& drawing, QCPPainter* painter) {
    const auto lowest = std::find_if(series_.begin(), series_.end(),
                                     [](const ColumnSpans* s) { return s->visible(); });
    if (lowest == series_.end()) return false;
    // A higher series counts as painted if the lowest one blended it this frame.
    if (*lowest != &drawing)
        return std::find(blended_.begin(), blended_.end(), &drawing) != blended_.end();
    // All the translucent series of this frame, prepared for the same clip and of
    // the same alpha, in the order they are drawn.
    std::vector<TranslucentBand> bands;
    std::vector<const ColumnSpans*> painted;
    for (auto it = lowest; it != series_.end(); ++it) {
        const ColumnSpans& s = **it;
        if (!s.visible() || !s.translucent() || s.preparedClip_ != drawing.preparedClip_ ||
            s.spanAlpha_ != drawing.spanAlpha_ || s.top_.size() != drawing.top_.size())
            continue;
        // The colour is made opaque here, and the shared span alpha is applied by the blend.
        bands.push_back({s.top_.data(), s.bottom_.data(), s.mPen.color().rgba() | 0xff000000u});
        painted.push_back(&s);
    }
    painter->setAntialiasing(false);
    if (!paintTranslucentBands(*painter, drawing.preparedClip_.left(),
                               static_cast<int>(drawing.top_.size()), bands.data(),
                               static_cast<int>(bands.size()),
                               static_cast<unsigned>(drawing.spanAlpha_)))
        return false;
    // Set only once the blend succeeded; after a failure each series paints its own ink.
    blended_ = std::move(painted);
    return true;
}
