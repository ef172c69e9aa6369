/*
 * Draws a lamp as a boxed, filled QLabel whose fill follows lit_ and whose digit colour follows
 * the parent's palette. Mouse, keyboard and the accessibility interface all end in click(), which
 * only raises clicked(), so the owner decides whether to call setLit. A palette change from
 * outside runs showColours again, and colouring_ keeps the lamp's own setPalette from re-entering
 * it.
 */
#include "LampPanel.h"

#include <QAccessible>
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <algorithm>

#include "FocusFrame.h"
#include "LampAccessible.h"
#include "NamedColors.h"
#include "ReadableColors.h"

LampPanel::LampPanel(const QString& caption, QWidget* parent) : QLabel(caption, parent) {
    LampAccessible::install();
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
    const bool changed = lit != lit_;
    lit_ = lit;
    showColours();
    // The colours are always refreshed, but assistive technology hears only of a real change: the
    // checked state and the description's new word.
    if (!changed) return;
    QAccessible::State state;
    state.checked = true;
    QAccessibleStateChangeEvent event(this, state);
    QAccessible::updateAccessibility(&event);
    QAccessibleEvent described(this, QAccessible::DescriptionChanged);  // "ligada", "desligada"
    QAccessible::updateAccessibility(&described);
}

void LampPanel::setSwitchable(bool switchable) {
    switchable_ = switchable;
    // Tab only: a mouse click works the lamp as before and leaves the focus where it was.
    setFocusPolicy(switchable ? Qt::TabFocus : Qt::NoFocus);
}

void LampPanel::click() {
    emit clicked();
}

void LampPanel::mousePressEvent(QMouseEvent* event) {
    pressed_ = event->button() == Qt::LeftButton;
}

void LampPanel::mouseReleaseEvent(QMouseEvent* event) {
    // A click completes only on a left release inside the lamp after a left press, so dragging off
    // the lamp before letting go cancels it.
    const bool completed =
        pressed_ && event->button() == Qt::LeftButton && rect().contains(event->pos());
    pressed_ = false;
    if (completed) click();
}

void LampPanel::keyPressEvent(QKeyEvent* event) {
    if (!switchable_) return QLabel::keyPressEvent(event);
    switch (event->key()) {
        case Qt::Key_Space:
        case Qt::Key_Return:
        case Qt::Key_Enter:  // the keypad's
            // A held key switches the lamp once, not at the keyboard's repeat rate.
            if (!event->isAutoRepeat()) click();
            break;
        case Qt::Key_Left:
        case Qt::Key_Up:
            focusNeighbour(-1);
            break;
        case Qt::Key_Right:
        case Qt::Key_Down:
            focusNeighbour(+1);
            break;
        default:
            return QLabel::keyPressEvent(event);
    }
    event->accept();
}

void LampPanel::focusNeighbour(int step) {
    if (!parentWidget()) return;
    // The row is the parent's direct LampPanel children that are switchable, ordered left to right
    // by x.
    auto row = parentWidget()->findChildren<LampPanel*>(QString(), Qt::FindDirectChildrenOnly);
    row.removeIf([](const LampPanel* lamp) { return !lamp->isSwitchable(); });
    std::sort(row.begin(), row.end(),
              [](const LampPanel* a, const LampPanel* b) { return a->x() < b->x(); });
    const auto at = std::find(row.begin(), row.end(), this) - row.begin();
    const auto next = at + step;
    // Example: with four switchable lamps and this one third, at is 2. Left focuses index 1, while
    // Right from the last lamp gives 4, past the end, so the focus stays where it is.
    if (next >= 0 && next < row.size()) row[next]->setFocus(Qt::TabFocusReason);
}

void LampPanel::paintEvent(QPaintEvent* event) {
    QLabel::paintEvent(event);
    // The focus ring sits one pixel inside the box frame.
    paintFocusRing(this, rect().adjusted(1, 1, -1, -1), color());
}

void LampPanel::changeEvent(QEvent* event) {
    QLabel::changeEvent(event);
    // Only palettes set from outside, such as a theme change, run showColours again.
    if (event->type() == QEvent::PaletteChange && !colouring_) showColours();
}

void LampPanel::showColours() {
    const QColor fill = lit_ ? clLime : clGreen;
    // The digit in the window's text colour, as a light palette has it; a dark
    // palette's light text would not read on lime, so there it is black or white,
    // whichever reads better on the lamp.
    const QPalette inherited =
        parentWidget() ? parentWidget()->palette() : QApplication::palette(this);
    QColor digit = inherited.color(QPalette::WindowText);
    if (isDarkPalette(inherited) && contrastRatio(digit, fill) < kLeastTextContrast)
        digit = contrastRatio(Qt::black, fill) >= contrastRatio(Qt::white, fill) ? Qt::black
                                                                                 : Qt::white;
    QPalette p = palette();
    p.setColor(QPalette::Window, fill);
    p.setColor(QPalette::WindowText, digit);
    colouring_ = true;
    setPalette(p);
    colouring_ = false;
}
