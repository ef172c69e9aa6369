#include "FocusFrame.h"

#include <QStyleOptionFocusRect>
#include <QStylePainter>

void paintFocusFrame(QWidget* widget, const QRect& rect) {
    if (!widget->hasFocus()) return;
    QStylePainter painter(widget);
    QStyleOptionFocusRect frame;
    frame.initFrom(widget);
    frame.state |= QStyle::State_KeyboardFocusChange;
    frame.rect = rect;
    painter.drawPrimitive(QStyle::PE_FrameFocusRect, frame);
}
