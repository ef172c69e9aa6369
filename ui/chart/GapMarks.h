// Where the polls stopped for a while (the sensor page left without a
// recording, the link lost), the chart's line joins the samples on either side
// as neighbours: a dashed vertical line between the two marks the gap. The
// gaps come from the history's list of them, looked up from the shown range's
// left edge, and marks lie kSpacing pixel columns apart at the least (closer,
// they would grey the plot), so a frame's cost follows the plot's width and
// not the history's length nor its number of gaps. On screen the dashes are
// written straight into the plot's image, row by row.
#pragma once

#include <QColor>
#include <vector>

#include "PlotOverlay.h"

class GapMarks : public PlotOverlay {
    Q_OBJECT
  public:
    explicit GapMarks(SensorChart* chart);

    static constexpr int kSpacing = 3;  // pixel columns from one mark to the next, at the least
    static constexpr int kDash = 3;     // rows of a dash, and of the space after it

    void setColor(const QColor& colour);
    // The pixel columns marked at the last frame, left to right.
    const std::vector<int>& markedColumns() const { return columns_; }

  protected:
    // Out of memory for the lines, the frame goes without its marks.
    void drawOrThrow(QCPPainter* painter) override;

  private:
    std::vector<int> columns_;  // kept between frames to spare the allocations
};
