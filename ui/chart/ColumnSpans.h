// The decimated view of one chart series: for each bin of samples (one or two
// to a pixel column), the span from its smallest to its largest sample, drawn
// with the series' pen width as solid rectangles straight into the plot's paint
// buffer. A line through every sample covers the same pixels; the rectangles
// cost what the ink costs, where a stroked or filled outline grows with every
// turn the data takes.
#pragma once

#include <qcustomplot.h>

#include <vector>

#include "RectangleCover.h"
#include "SampleHistory.h"

class ColumnSpans : public QCPAbstractPlottable {
    Q_OBJECT
  public:
    ColumnSpans(QCPAxis* keyAxis, QCPAxis* valueAxis);

    // Bins in ascending X, as SampleHistory::bins gives them; kept up to date in
    // place from frame to frame.
    std::vector<SampleHistory::Bin>& bins() { return bins_; }
    std::size_t binCount() const { return bins_.size(); }

    double selectTest(const QPointF& pos, bool onlySelectable,
                      QVariant* details = nullptr) const override;
    QCPRange getKeyRange(bool& foundRange,
                         QCP::SignDomain inSignDomain = QCP::sdBoth) const override;
    QCPRange getValueRange(bool& foundRange, QCP::SignDomain inSignDomain = QCP::sdBoth,
                           const QCPRange& inKeyRange = QCPRange()) const override;

  protected:
    void draw(QCPPainter* painter) override;
    void drawLegendIcon(QCPPainter* painter, const QRectF& rect) const override;

  private:
    // Fills top_ .. bottom_ of every pixel column, the first column at x = left.
    void drawSpans(QCPPainter* painter);
    void fillInk(QCPPainter* painter, int left);

    struct Pixels {
        double x, top, bottom;  // top is the largest value's pixel
    };
    std::vector<SampleHistory::Bin> bins_;
    // Kept between frames to spare the allocations.
    std::vector<Pixels> pixels_;
    std::vector<int> top_, bottom_;  // ink rows of each pixel column, top_ > bottom_ for none
    RectangleCover cover_;
};
