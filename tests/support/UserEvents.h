// Events as the platform delivers them from the user's hands: spontaneous, so
// that Qt gives the focus and passes them on to parents as it does for the real
// ones.
#pragma once

#include <QApplication>
#include <QContextMenuEvent>
#include <QWheelEvent>
#include <QWidget>
#include <QtTest>

// Turns the wheel by an angle in eighths of a degree (120 a notch, positive away
// from the user) over a point of w; a fine wheel or a touchpad sends parts of a notch.
inline void turnWheelBy(QWidget* w, int angle, QPoint at = {}) {
    if (at.isNull()) at = w->rect().center();
    QWheelEvent event(at, w->mapToGlobal(at), QPoint(), QPoint(0, angle), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QSpontaneKeyEvent::setSpontaneous(&event);
    QApplication::instance()->notify(w, &event);
}

// Turns the wheel by notches over a point of w.
inline void turnWheel(QWidget* w, int notches, QPoint at = {}) {
    turnWheelBy(w, 120 * notches, at);
}

// A right click at a point of w: the press and release, then the context menu
// event that the platform sends after them.
inline void rightClick(QWidget* w, QPoint at) {
    QTest::mouseClick(w, Qt::RightButton, {}, at);
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, w->mapToGlobal(at));
    QSpontaneKeyEvent::setSpontaneous(&event);
    QApplication::instance()->notify(w, &event);
}
