/*
 * A frameless QFrame that paints its own two bevels and keeps its contents inside them.
 */
#include "BevelPanel.h"

#include <qdrawutil.h>

#include <QPainter>

BevelPanel::BevelPanel(QWidget* parent) : QFrame(parent) {
    setFrameStyle(QFrame::NoFrame);
    setContentsMargins(kBevels, kBevels, kBevels, kBevels);
}

void BevelPanel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    qDrawShadePanel(&painter, rect(), palette(), false, 1);
    // The inner bevel is one pixel in, and sunken.
    qDrawShadePanel(&painter, rect().adjusted(1, 1, -1, -1), palette(), true, 1);
}
