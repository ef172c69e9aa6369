// What the status strip shows of the link: its text, lamp and text colour together.
#pragma once

#include <QLabel>

#include "LedShape.h"
#include "Main.h"
#include "NamedColors.h"

inline bool showsConnected(TFormMain& w) {
    return w.LabelConnected->text() == "Conectado" && w.ShapeLED->fill() == clLime &&
           w.LabelConnected->palette().color(QPalette::WindowText) == clGreen;
}

inline bool showsDisconnected(TFormMain& w) {
    return w.LabelConnected->text() == "Desconectado" && w.ShapeLED->fill() == clGreen &&
           w.LabelConnected->palette().color(QPalette::WindowText) == clRed;
}
