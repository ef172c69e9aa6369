// The style's focus frame, drawn by a control that the style leaves without one.
#pragma once

class QRect;
class QWidget;

// Draws the frame over rect of a widget that has the focus, however the focus
// came, by key or by a click; nothing when it has not. Called from its paintEvent.
void paintFocusFrame(QWidget* widget, const QRect& rect);

// A frame for a control drawn over a fill of its own, which the style's faint
// frame would vanish on: a ring kFocusRingWidth pixels wide just inside rect, in
// black or white, whichever stands out more against the fill (at least 3:1 on
// any fill), so that it shows as plainly as the style's outline of a focused
// button. Nothing when the widget (or focused, when given) has not the focus.
inline constexpr int kFocusRingWidth = 2;
class QColor;
void paintFocusRing(QWidget* widget, const QRect& rect, const QColor& fill,
                    const QWidget* focused = nullptr);
