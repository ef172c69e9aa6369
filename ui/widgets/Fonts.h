// The window's fonts: "MS Sans Serif" at a pixel height, mapped to the nearest
// installed sans-serif face.
#pragma once

#include <QFont>

class QAbstractButton;

QFont panelFont(int pixelHeight, bool bold);

// Steps a button's font down a pixel at a time, to 9 pixels at the least, until
// its text fits the room its style leaves for it at its size: the layout was
// drawn for one face, and another (DejaVu Sans on a clean install) is wider.
void fitTextToButton(QAbstractButton* button);
