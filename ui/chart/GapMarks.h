// Where the polls stopped for a while (the sensor page left without a
// recording, the link lost), the chart's line joins the samples on either side
// as neighbours: a dashed vertical line between the two marks the gap. The
// gaps come from the history's list of them, looked up from the shown range's
// left edge, at most one mark a pixel column, so a frame's cost follows the
// plot's width and not the history's length nor its number of gaps.
#pragma once

#include <qcustomplot.h>

#include <QColor>
#include <QLine>
#include <vector>

class SensorChart;

class GapMarks : public QCPLayerable {
    Q_OBJECT
  public:
    // On the chart's current layer, above what was added to it before.
    explicit GapMarks(SensorChart* chart);

    void setColor(const QColor& colour);
    // The pixel columns marked at the last frame, left to right.
    std::vector<int> markedColumns() const;

  protected:
    void applyDefaultAntialiasingHint(QCPPainter* painter) const override;
    QRect clipRect() const override;
    void draw(QCPPainter* painter) override;

  private:
    void drawOrThrow(QCPPainter* painter);

    SensorChart* chart_;
    QPen pen_;
    std::vector<QLine> lines_;  // kept between frames to spare the allocations
};
