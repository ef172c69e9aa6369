// A paint buffer for QCustomPlot held as an image rather than a pixmap. The
// raster engine paints both the same way, but an image's pixels can also be
// written straight, which the chart's solid spans use (see SolidFill).
#pragma once

#include <qcustomplot.h>

#include <QImage>

class ImagePaintBuffer : public QCPAbstractPaintBuffer {
  public:
    ImagePaintBuffer(const QSize& size, double devicePixelRatio);

    QCPPainter* startPainting() override;
    void draw(QCPPainter* painter) const override;
    void clear(const QColor& colour) override;

  protected:
    void reallocateBuffer() override;

  private:
    QImage image_;
};
