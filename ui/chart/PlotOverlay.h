// What the chart draws over its plot from the history rather than from a
// graph's data (the gaps' marks, the markers' lines): a layerable on the chart's
// current layer, above what was added to it before, clipped to the plot and
// drawn without antialiasing, so that a one-pixel line covers one pixel column.
// A frame that fails (out of memory for its lines) goes without the overlay.
#pragma once

#include <qcustomplot.h>

#include <QLine>
#include <QPen>
#include <vector>

class SensorChart;

class PlotOverlay : public QCPLayerable {
    Q_OBJECT
  public:
    explicit PlotOverlay(SensorChart* chart);

  protected:
    void applyDefaultAntialiasingHint(QCPPainter* painter) const override;
    QRect clipRect() const override;
    void draw(QCPPainter* painter) override;
    // A frame's drawing; what it raises is dropped with the frame's overlay.
    virtual void drawOrThrow(QCPPainter* painter) = 0;

    // A vertical line down the plot at each pixel column, from its top row to
    // its bottom one, in the overlay's pen.
    void drawColumnLines(QCPPainter* painter, const std::vector<int>& columns);

    SensorChart* chart() const { return chart_; }
    // One pixel wide with flat ends; the overlay sets its colour and dashes.
    QPen& pen() { return pen_; }
    const QPen& pen() const { return pen_; }

  private:
    SensorChart* chart_;
    QPen pen_;
    std::vector<QLine> lines_;  // kept between frames to spare the allocations
};
