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
    // Filled with ordinary stores, the image stays in the processor's cache for
    // the drawing that follows; QImage::fill streams a large image past it.
    const QRgb value = qPremultiply(colour.rgba());
    std::fill_n(reinterpret_cast<QRgb*>(image_.bits()),
                image_.sizeInBytes() / static_cast<qsizetype>(sizeof(QRgb)), value);
}

void ImagePaintBuffer::reallocateBuffer() {
    setInvalidated();
    image_ = QImage(mSize * mDevicePixelRatio, QImage::Format_ARGB32_Premultiplied);
    image_.setDevicePixelRatio(mDevicePixelRatio);
}
