// The colours the panel uses for on and off, and its named colours.
#pragma once

#include <QColor>

inline const QColor clLime{0, 255, 0};
inline const QColor clGreen{0, 128, 0};
inline const QColor clRed{255, 0, 0};
inline const QColor clCream{255, 251, 240};
