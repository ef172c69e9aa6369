#include "UpDown.h"

#include <QKeyEvent>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <algorithm>
#include <cstdlib>

#include "FocusFrame.h"
#include "UpDownAccessible.h"

namespace {

constexpr int kNotch = 120;     // a wheel notch, in eighths of a degree
constexpr int kFrameWidth = 1;  // the focus frame, drawn round the arrows
// A held arrow's pace: its first repeat after half a second, then eight a second,
// so that the single steps of a hold last a second.
constexpr int kRepeatDelay = 500;
constexpr int kRepeatInterval = 125;
constexpr int kSingleRepeats = 4;  // the repeats of a hold that are single steps
constexpr int kHeldSteps = 4;      // the increments of each repeat after them

}  // namespace

UpDown::UpDown(int minimum, int maximum, int increment, int position, QWidget* parent)
    : QWidget(parent),
      minimum_(minimum),
      maximum_(maximum),
      increment_(increment),
      position_(position),
      up_(new QToolButton(this)),
      down_(new QToolButton(this)) {
    UpDownAccessible::install();
    // A click on an arrow gives it the focus, so that the keys go on from there.
    setFocusPolicy(Qt::StrongFocus);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (auto [button, arrow, which, name] :
         {std::tuple{up_, Qt::UpArrow, Button::Up, tr("Aumentar")},
          std::tuple{down_, Qt::DownArrow, Button::Down, tr("Diminuir")}}) {
        button->setArrowType(arrow);
        button->setAutoRepeat(true);
        button->setAutoRepeatDelay(kRepeatDelay);
        button->setAutoRepeatInterval(kRepeatInterval);
        button->setFocusPolicy(Qt::NoFocus);
        button->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
        button->setAccessibleName(name);
        layout->addWidget(button);
        // A held arrow clicks while it is still down; a single click, or the
        // release that ends a hold, comes with it up and is one step.
        connect(button, &QToolButton::clicked, this, [this, button = button, which = which] {
            const bool held = button->isDown();
            repeats_ = held ? repeats_ + 1 : 0;
            step(which, held ? stepsForRepeat(repeats_) : 1);
        });
    }
}

int UpDown::stepsForRepeat(int repeat) {
    // Single steps for the first second, for fine work, then four at a time: gentle
    // enough to let go on the value wanted.
    return repeat <= kSingleRepeats ? 1 : kHeldSteps;
}

void UpDown::step(Button button, int steps) {
    const int change = increment_ * steps;
    moveTo(position_ + (button == Button::Up ? change : -change));
}

void UpDown::moveTo(int target) {
    const int next = std::clamp(target, minimum_, maximum_);
    if (next == position_) return;
    const Button button = next > position_ ? Button::Up : Button::Down;
    position_ = next;
    emit clicked(button);
}

void UpDown::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Up:
            step(Button::Up);
            break;
        case Qt::Key_Down:
            step(Button::Down);
            break;
        case Qt::Key_PageUp:
            step(Button::Up, kPageSteps);
            break;
        case Qt::Key_PageDown:
            step(Button::Down, kPageSteps);
            break;
        case Qt::Key_Home:
            moveTo(minimum_);
            break;
        case Qt::Key_End:
            moveTo(maximum_);
            break;
        default:
            return QWidget::keyPressEvent(event);
    }
    event->accept();
}

void UpDown::wheelEvent(QWheelEvent* event) {
    wheelAngle_ += event->angleDelta().y();
    const int notches = wheelAngle_ / kNotch;
    wheelAngle_ -= notches * kNotch;
    if (notches != 0) step(notches > 0 ? Button::Up : Button::Down, std::abs(notches));
    event->accept();
}

void UpDown::focusInEvent(QFocusEvent* event) {
    showFocusFrame(true);
    QWidget::focusInEvent(event);
}

void UpDown::focusOutEvent(QFocusEvent* event) {
    showFocusFrame(false);
    QWidget::focusOutEvent(event);
}

void UpDown::showFocusFrame(bool shown) {
    // The arrows cover the whole control, so they step in to leave room for the frame.
    const int margin = shown ? kFrameWidth : 0;
    layout()->setContentsMargins(margin, margin, margin, margin);
    update();
}

void UpDown::paintEvent(QPaintEvent* event) {
    QWidget::paintEvent(event);
    paintFocusFrame(this, rect());
}
