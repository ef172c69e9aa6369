// The panel's pictures, drawn from their vector sources at exact pixel sizes.
#pragma once

#include <QIcon>
#include <QPixmap>

QPixmap introPicture();  // 740 x 332
QPixmap boardPicture();  // 490 x 332
QIcon appIcon();         // the scalable icon, sharp at every size a desktop asks for
