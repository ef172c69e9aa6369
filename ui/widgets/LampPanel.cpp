#include "LampPanel.h"

#include <QMouseEvent>

#include "Colors.h"
#include "PaletteColor.h"

LampPanel::LampPanel(const QString& caption, QWidget* parent) : QLabel(caption, parent) {
    setAlignment(Qt::AlignCenter);
    setFrameShape(QFrame::Box);
    setLineWidth(1);
    setFocusPolicy(Qt::NoFocus);
    setAutoFillBackground(true);
    setLit(false);
}

QColor LampPanel::color() const {
    return palette().color(QPalette::Window);
}

void LampPanel::setLit(bool lit) {
    lit_ = lit;
    setPaletteColor(this, QPalette::Window, lit ? clLime : clGreen);
}

void LampPanel::mousePressEvent(QMouseEvent* event) {
    pressed_ = event->button() == Qt::LeftButton;
}

void LampPanel::mouseReleaseEvent(QMouseEvent* event) {
    const bool click =
        pressed_ && event->button() == Qt::LeftButton && rect().contains(event->pos());
    pressed_ = false;
    if (click) emit clicked();
}
