/*
 * Copies the widget's palette, changes one role and sets the copy back as the widget's own.
 */
#include "PaletteColor.h"

#include <QWidget>

void setPaletteColor(QWidget* widget, QPalette::ColorRole role, const QColor& color) {
    QPalette p = widget->palette();
    p.setColor(role, color);
    widget->setPalette(p);
}
