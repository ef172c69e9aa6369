// The window's fonts: "MS Sans Serif" at a pixel height, mapped to the nearest
// installed sans-serif face, and the application's font in the same face.
#pragma once

#include <QFont>

class QAbstractButton;

// The one sans-serif face of the panel, the one its package brings (the layout
// was drawn for it). It is named outright: where it is the only face, fontconfig
// maps "sans-serif" to Liberation Mono. Without it, the nearest sans-serif face.
inline constexpr const char* kPanelFace = "Liberation Sans";

QFont panelFont(int pixelHeight, bool bold);

// The application's font, for menus, tooltips, boxes and Qt's dialogs: the
// panel's face at the size the platform gives.
QFont applicationFont();

// Steps a button's font down a pixel at a time, to 9 pixels at the least, until
// its text fits the room its style leaves for it at its size: the layout was
// drawn for one face, and another (DejaVu Sans on a clean install) is wider.
void fitTextToButton(QAbstractButton* button);
