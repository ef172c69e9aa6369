// Sets one colour of a widget's own palette.
#pragma once

#include <QColor>
#include <QPalette>

class QWidget;

void setPaletteColor(QWidget* widget, QPalette::ColorRole role, const QColor& color);
