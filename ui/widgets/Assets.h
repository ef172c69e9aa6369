// The panel's pictures, drawn from their vector sources at exact pixel sizes.
#pragma once

#include <QPixmap>

QPixmap introPicture();  // 740 x 332
QPixmap boardPicture();  // 490 x 332
QPixmap appIcon();       // 32 x 32
