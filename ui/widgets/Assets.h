// The panel's pictures, drawn from their vector sources at exact pixel sizes.
// Their words are drawn from the window's translation: each text of a picture
// that the translation holds is replaced in the source before it is drawn.
#pragma once

#include <QByteArray>
#include <QIcon>
#include <QPixmap>

enum class Picture { Introduction, Board };

QPixmap introPicture();  // 740 x 332
QPixmap boardPicture();  // 490 x 332
QIcon appIcon();         // the scalable icon, sharp at every size a desktop asks for
// A picture's vector source, its words in the window's language.
QByteArray pictureSource(Picture picture);
