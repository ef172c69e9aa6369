/*
 * Draws focus marks for widgets that paint themselves: the style's own focus rectangle, or a black
 * or white ring chosen against the fill.
 */
#include "FocusFrame.h"

#include <QPainter>
#include <QStyleOptionFocusRect>
#include <QStylePainter>

#include "ReadableColors.h"

void paintFocusFrame(QWidget* widget, const QRect& rect) {
    if (!widget->hasFocus()) return;
    QStylePainter painter(widget);
    QStyleOptionFocusRect frame;
    frame.initFrom(widget);
    // Styles that draw the rectangle only after keyboard navigation draw it for a click too.
    frame.state |= QStyle::State_KeyboardFocusChange;
    frame.rect = rect;
    painter.drawPrimitive(QStyle::PE_FrameFocusRect, frame);
}

void paintFocusRing(QWidget* widget, const QRect& rect, const QColor& fill,
                    const QWidget* focused) {
    if (!(focused ? focused : widget)->hasFocus()) return;
    // Whichever of black or white contrasts more with the fill wins; a tie goes to black.
    const QColor ring =
        contrastRatio(Qt::black, fill) >= contrastRatio(Qt::white, fill) ? Qt::black : Qt::white;
    QPainter painter(widget);
    const int w = kFocusRingWidth;
    // Four bands, so that every pixel of the ring is whole, whatever the scale.
    painter.fillRect(QRect(rect.left(), rect.top(), rect.width(), w), ring);
    // bottom() is top + height - 1. With top 0 and height 20, bottom is 19, and a band of width 2
    // covers rows 18 and 19.
    painter.fillRect(QRect(rect.left(), rect.bottom() - w + 1, rect.width(), w), ring);
    painter.fillRect(QRect(rect.left(), rect.top(), w, rect.height()), ring);
    painter.fillRect(QRect(rect.right() - w + 1, rect.top(), w, rect.height()), ring);
}
