// The style's focus frame, drawn by a control that the style leaves without one.
#pragma once

class QRect;
class QWidget;

// Draws the frame over rect of a widget that has the focus, however the focus
// came, by key or by a click; nothing when it has not. Called from its paintEvent.
void paintFocusFrame(QWidget* widget, const QRect& rect);
