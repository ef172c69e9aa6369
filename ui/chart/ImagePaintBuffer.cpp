#include "ImagePaintBuffer.h"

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
    image_.fill(colour);
}

void ImagePaintBuffer::reallocateBuffer() {
    setInvalidated();
    image_ = QImage(mSize * mDevicePixelRatio, QImage::Format_ARGB32_Premultiplied);
    image_.setDevicePixelRatio(mDevicePixelRatio);
}
