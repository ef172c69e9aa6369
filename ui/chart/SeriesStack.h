// The chart's series, drawn one above the other in the order they were added:
// ink of one series under another's solid ink is never seen, so the series
// below do not fill it. Each series' ink is worked out at the start of a frame,
// when the lowest shown series is drawn; then, from the top down, each learns
// the rows of every pixel column that the series above it cover. Thin ink,
// painted column by column, is painted whole and painted over from above.
#pragma once

#include <QRect>
#include <vector>

class ColumnSpans;

class SeriesStack {
  public:
    // Adds a series above those added before.
    void add(ColumnSpans* series) { series_.push_back(series); }
    // Called by each series as it is drawn: the lowest shown one works out the
    // ink of all of them, and the rows each may leave unfilled.
    void prepare(const ColumnSpans& drawing, const QRect& clip);

  private:
    std::vector<ColumnSpans*> series_;
    // Rows of each column covered solid by the series above, as one run: where
    // their runs do not touch, the longest.
    std::vector<int> top_, bottom_;
};
