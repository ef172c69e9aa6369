// The window's fonts: "MS Sans Serif" at a pixel height, mapped to the nearest
// installed sans-serif face.
#pragma once

#include <QFont>

QFont panelFont(int pixelHeight, bool bold);
