#include "FocusScrollBar.h"

#include "FocusFrame.h"

FocusScrollBar::FocusScrollBar(Qt::Orientation orientation, QWidget* parent)
    : QScrollBar(orientation, parent) {
    setFocusPolicy(Qt::StrongFocus);
    // A scroll bar turns its keys round (Left adds, as it scrolls a page back);
    // for a position, Right and Page Up add and Left and Page Down take away.
    setInvertedControls(false);
}

void FocusScrollBar::paintEvent(QPaintEvent* event) {
    QScrollBar::paintEvent(event);
    paintFocusFrame(this, rect().adjusted(1, 1, -1, -1));
}
