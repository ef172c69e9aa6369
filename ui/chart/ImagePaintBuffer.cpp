#include "ImagePaintBuffer.h"

#include <algorithm>

ImagePaintBuffer::ImagePaintBuffer(const QSize& size, double devicePixelRatio)
    : QCPAbstractPaintBuffer(size, devicePixelRatio) {
    ImagePaintBuffer::reallocateBuffer();
}

QCPPainter* ImagePaintBuffer::startPainting() {
    return new QCPPainter(&image_);
}

void ImagePaintBuffer::draw(QCPPainter* painter) const {
    if (painter && painter->isActive()) painter->drawImage(0, 0, image_);
}

void ImagePaintBuffer::clear(const QColor& colour) {
    // Filled by a plain loop: drawn after QImage::fill, the series' writes into
    // the image and the chart's loops beside them ran as if it had left the
    // processor's cache, at up to a fifth of a frame's time.
    const QRgb value = qPremultiply(colour.rgba());
    std::fill_n(reinterpret_cast<QRgb*>(image_.bits()),
                image_.sizeInBytes() / static_cast<qsizetype>(sizeof(QRgb)), value);
}

void ImagePaintBuffer::reallocateBuffer() {
    setInvalidated();
    image_ = QImage(mSize * mDevicePixelRatio, QImage::Format_ARGB32_Premultiplied);
    image_.setDevicePixelRatio(mDevicePixelRatio);
}
