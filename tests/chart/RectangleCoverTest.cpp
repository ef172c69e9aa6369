// The rectangles that cover a row of pixel columns' ink: every inked pixel once,
// nothing else, and far fewer rows than the columns hold where they share ink.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "RectangleCover.h"

namespace {

// Height of the plot in pixels; each shape below keeps its ink within rows 0 to kRows - 1, which
// the bounds checks on every rectangle rely on.
constexpr int kRows = 300;

// A named generator that sets one column's inked rows, top through bottom inclusive; a top below
// its bottom leaves that column without ink.
struct Columns {
    const char* name;
    std::function<void(std::mt19937&, int x, int& top, int& bottom)> make;
};

}  // namespace

TEST(RectangleCover, CoversEachInkedPixelExactlyOnce) {
    const Columns shapes[] = {
        {"noise",
         [](std::mt19937& r, int, int& t, int& b) {
             // Tops fall in rows 0 to 39 and bottoms in 260 to 299, so neighbouring columns share
             // most of their rows, which is where a cover should span many columns at once.
             t = static_cast<int>(r() % 40);
             b = kRows - 1 - static_cast<int>(r() % 40);
         }},
        {"steep wave",
         [](std::mt19937&, int x, int& t, int& b) {
             // Tops step by 37 rows per column modulo 120, so neighbours rarely line up and the
             // cover has little to merge.
             t = 100 + (x * 37) % 120;
             b = t + 3 + (x * 11) % 30;
         }},
        {"random walk with gaps",
         [level = 150](std::mt19937& r, int x, int& t, int& b) mutable {
             // The captured level starts at 150 and moves by -4 to +4 per column, clamped to
             // 5..kRows-10, so even the lowest bottom, level + 5, stays inside the plot.
             level = std::clamp(level + static_cast<int>(r() % 9) - 4, 5, kRows - 10);
             t = level;
             b = level + 2 + static_cast<int>(r() % 4);
             // Columns 5, 22, 39 and so on get no ink, which splits the runs the cover could
             // otherwise merge.
             if (x % 17 == 5) t = b + 1;  // no ink: top below bottom
         }},
        {"flat line",
         [](std::mt19937&, int, int& t, int& b) {
             // Every column inks rows 120 to 122, three rows each.
             t = 120;
             b = 122;
         }},
        {"single rows",
         [](std::mt19937& r, int, int& t, int& b) { t = b = static_cast<int>(r() % kRows); }},
    };
    for (const auto& shape : shapes) {
        // Each shape reseeds with 11, so its columns are the same on every run and a failure
        // repeats.
        std::mt19937 random(11);
        constexpr int kColumns = 557, kLeft = 30;
        std::vector<int> top(kColumns), bottom(kColumns);
        for (int x = 0; x < kColumns; ++x) shape.make(random, x, top[x], bottom[x]);
        RectangleCover cover;
        const auto& rects = cover.cover(top, bottom, kLeft);
        // One counter per pixel, column by column: column x row y sits at x * kRows + y, e.g.
        // column 2 row 5 at 605.
        std::vector<int> hits(static_cast<std::size_t>(kColumns * kRows));
        long rows = 0;
        for (const QRect& r : rects) {
            ASSERT_GE(r.left(), kLeft) << shape.name;
            ASSERT_LT(r.right(), kLeft + kColumns) << shape.name;
            ASSERT_GE(r.top(), 0) << shape.name;
            ASSERT_LT(r.bottom(), kRows) << shape.name;
            // The summed heights measure how many row spans the cover emits, for the sharing check
            // below.
            rows += r.height();
            for (int x = r.left(); x <= r.right(); ++x)
                for (int y = r.top(); y <= r.bottom(); ++y)
                    ++hits[static_cast<std::size_t>((x - kLeft) * kRows + y)];
        }
        long inked = 0;
        for (int x = 0; x < kColumns; ++x)
            for (int y = 0; y < kRows; ++y) {
                const bool ink = y >= top[x] && y <= bottom[x];
                inked += ink;
                // Exactly one hit on inked pixels and none elsewhere catches both overlapping
                // rectangles and ink outside the columns' runs.
                ASSERT_EQ(hits[static_cast<std::size_t>(x * kRows + y)], ink ? 1 : 0)
                    << shape.name << " at column " << x << ", row " << y;
            }
        // Only the two shapes whose columns share most of their ink must merge well; the others
        // only need to be exact.
        if (std::string(shape.name) == "noise" || std::string(shape.name) == "flat line") {
            // For the flat line, 557 columns of 3 rows give 1671 inked pixels, so the heights must
            // sum to at most 167; one rectangle three rows high passes.
            EXPECT_LT(rows * 10, inked) << shape.name << ": shared ink is not shared";
        }
    }
}
