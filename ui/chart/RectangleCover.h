// Few rectangles that cover the ink of a row of pixel columns, each column's ink
// one run of rows. Neighbouring columns share most of their ink: a run of columns
// gets one rectangle for the rows it shares, and what each column has above and
// below that is covered the same way, down to single columns. Filling costs a
// little for every row of every rectangle, so a band of noise takes a few hundred
// rows instead of one for every row of every column.
#pragma once

#include <QRect>
#include <cstddef>
#include <vector>

class RectangleCover {
  public:
    // Covers rows top[x] .. bottom[x] of each column x (none where top[x] >
    // bottom[x]), the first column at x = left. The result stays valid until the
    // next call.
    const std::vector<QRect>& cover(const std::vector<int>& top, const std::vector<int>& bottom,
                                    int left);

  private:
    // The columns whose rows start at scratch_[at] and end at scratch_[at + n].
    void coverColumns(std::size_t at, int n, int left);

    // The columns being covered and, after them, those left over at each depth;
    // kept between calls to spare the allocations.
    std::vector<int> scratch_;
    std::vector<QRect> rects_;
};
