// A window's place on its screen: inside the room the screen leaves free, centred,
// and no larger than that room.
#pragma once

#include <QMargins>
#include <QRect>
#include <QSize>

class QTabWidget;
class QWidget;

// The client rectangle of a window that wants client size wanted, with a frame of
// frame around it, in the screen room available: as large as wanted where the room
// allows it, smaller where it does not, and centred in the room.
QRect fittedClientRect(QSize wanted, const QMargins& frame, const QRect& available);

// Places window at its fitted rectangle. Where the room is smaller than the window's
// size, each page of pages that would not fit its share of the room is put in a
// scroll area first, so that every control stays within reach; where the window
// fits, nothing but its place changes.
void fitToScreen(QWidget* window, QTabWidget* pages, const QMargins& frame, const QRect& available);

// The margins that the desktop's frame is likely to add around a top-level window
// before it is shown: the style's title bar above, nothing at the sides.
QMargins likelyFrame(const QWidget* window);
