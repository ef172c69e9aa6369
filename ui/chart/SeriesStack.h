// The chart's series, drawn one above the other in the order they were added:
// ink of one series under another's solid ink is never seen, so the series
// below do not fill it. Each series' ink is worked out at the start of a frame,
// when the lowest shown series is drawn; then, from the top down, each learns
// the rows of every pixel column that the series above it cover. Thin ink,
// painted column by column, is painted whole and painted over from above.
// Translucent ink (the spans of bins that show the series under them) hides
// nothing: no rows are left out, and the lowest series blends the translucent
// ink of all of them into the image at once, each pixel once.
#pragma once

#include <QRect>
#include <vector>

class ColumnSpans;
class QCPPainter;

class SeriesStack {
  public:
    // Adds a series above those added before.
    void add(ColumnSpans* series) { series_.push_back(series); }
    // Called by each series as it is drawn: the lowest shown one works out the
    // ink of all of them, and the rows each may leave unfilled.
    void prepare(const ColumnSpans& drawing, const QRect& clip);
    // Called by each translucent series as it is drawn: the lowest shown one
    // blends the translucent ink of every series into the painter's image.
    // Whether the series' ink is painted; false: it paints its own.
    bool paintTranslucent(const ColumnSpans& drawing, QCPPainter* painter);

  private:
    std::vector<ColumnSpans*> series_;
    // Rows of each column covered solid by the series above, as one run: where
    // their runs do not touch, the longest.
    std::vector<int> top_, bottom_;
    // The series whose translucent ink the lowest one painted this frame.
    std::vector<const ColumnSpans*> blended_;
};
