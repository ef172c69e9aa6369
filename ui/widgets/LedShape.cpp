/*
 * Paints a circle filled with fill_, green at first, with a black outline; setFill repaints only
 * when the colour differs.
 */
#include "LedShape.h"

#include <QPainter>

#include "NamedColors.h"

LedShape::LedShape(QWidget* parent) : QWidget(parent), fill_(clGreen) {}

void LedShape::setFill(const QColor& color) {
    if (color == fill_) return;
    fill_ = color;
    update();
}

void LedShape::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(fill_);
    // The half-pixel inset keeps the antialiased one-pixel outline inside the widget.
    painter.drawEllipse(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
}
