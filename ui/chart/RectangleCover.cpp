/*
 * cover copies the first n tops, then the first n bottoms, into scratch_, and coverColumns works
 * on that pair. It takes runs of non-empty columns whose common rows stay tall enough, emits one
 * rectangle for those rows, and then covers what each column has above and below them from a new
 * segment appended to scratch_ and cut off again on return.
 */
#include "RectangleCover.h"

#include <algorithm>

const std::vector<QRect>& RectangleCover::cover(const std::vector<int>& top,
                                                const std::vector<int>& bottom, int left) {
    rects_.clear();
    // Columns beyond the shorter vector are ignored.
    const std::size_t n = std::min(top.size(), bottom.size());
    scratch_.assign(top.begin(), top.begin() + static_cast<std::ptrdiff_t>(n));
    scratch_.insert(scratch_.end(), bottom.begin(),
                    bottom.begin() + static_cast<std::ptrdiff_t>(n));
    coverColumns(0, static_cast<int>(n), left);
    return rects_;
}

void RectangleCover::coverColumns(std::size_t at, int n, int left) {
    constexpr int kLeastShared = 4;
    // By index: the recursion below grows scratch_, which may move it.
    const auto top = [this, at](int x) { return scratch_[at + static_cast<std::size_t>(x)]; };
    const auto bottom = [this, at, n](int x) {
        return scratch_[at + static_cast<std::size_t>(n + x)];
    };
    const auto empty = [&](int x) { return top(x) > bottom(x); };
    for (int x = 0; x < n;) {
        if (empty(x)) {
            ++x;
            continue;
        }
        const int start = x;
        int sharedTop = top(x), sharedBottom = bottom(x);
        // Half the first column's rows at least, but no more than it has: a thin
        // flat line is one rectangle too.
        const int rows = sharedBottom - sharedTop + 1;
        // A first column of rows 10 to 29 has 20 rows, so least is max(4, 10) = 10; one of 3 rows
        // gives min(3, 4) = 3, so the run goes on only while all 3 are shared.
        const int least = std::min(rows, std::max(kLeastShared, rows / 2));
        for (++x; x < n && !empty(x); ++x) {
            const int t = std::max(sharedTop, top(x)), b = std::min(sharedBottom, bottom(x));
            // After rows 10 to 29, a column of rows 12 to 31 shares 12 to 29, 18 rows, so the run
            // goes on with those.
            if (b - t + 1 < least) break;
            sharedTop = t;
            sharedBottom = b;
        }
        rects_.push_back(QRect(left + start, sharedTop, x - start, sharedBottom - sharedTop + 1));
        const int width = x - start;
        if (width == 1) continue;  // a single column is covered whole
        const std::size_t rest = scratch_.size();
        const auto w = static_cast<std::size_t>(width);
        scratch_.resize(rest + 2 * w);
        for (int c = 0; c < width; ++c) {  // above the shared rows
            scratch_[rest + static_cast<std::size_t>(c)] = top(start + c);
            // A column whose top is the shared top gets a bottom above its top here and counts as
            // empty in the recursion.
            scratch_[rest + w + static_cast<std::size_t>(c)] = sharedTop - 1;
        }
        coverColumns(rest, width, left + start);
        for (int c = 0; c < width; ++c) {  // below them
            scratch_[rest + static_cast<std::size_t>(c)] = sharedBottom + 1;
            // The segment is rewritten in place for the rows below, as its size is unchanged by
            // the first recursion.
            scratch_[rest + w + static_cast<std::size_t>(c)] = bottom(start + c);
        }
        coverColumns(rest, width, left + start);
        // Cuts off this depth's segment, leaving scratch_ as the recursion found it.
        scratch_.resize(rest);
    }
}
