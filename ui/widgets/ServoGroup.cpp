/*
 * Builds one servo's group box at fixed pixel positions: a position scroll bar between two push
 * buttons, a checkable on/off tool button and a label. Narrower boxes pull their controls left by
 * shift. The scroll bar's value drives its tooltip through showPosition, and showSwitchedOn sets
 * the toggle's text in a readable red or green.
 */
#include "ServoGroup.h"

#include <QCursor>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QToolButton>
#include <QToolTip>

#include "FocusScrollBar.h"
#include "Fonts.h"
#include "NamedColors.h"
#include "ReadableColors.h"

namespace {
constexpr int kWideBox = 241;  // the narrower boxes move their right-hand controls left
}

ServoGroup::ServoGroup(const ServoGroupLayout& spec, QWidget* parent)
    : QGroupBox(tr("Servo %1").arg(spec.numeral), parent),
      antiClockwise_(new QPushButton("<<", this)),
      position_(new FocusScrollBar(Qt::Horizontal, this)),
      clockwise_(new QPushButton(">>", this)),
      toggle_(new QToolButton(this)) {
    const QString n = spec.numeral;
    setObjectName("GroupBoxServo" + n);
    setGeometry(spec.left, spec.top, spec.width, 97);
    // Example: a box 201 pixels wide gives a shift of 40. The scroll bar shrinks to 136, the right
    // button moves to 168, and the centred label and toggle move 20 pixels left.
    const int shift = kWideBox - spec.width;

    auto* label = new QLabel(tr("Posição:"), this);
    label->setObjectName("LabelServo" + n + "Posicao");
    label->setGeometry(85 - shift / 2, 16, 70, 16);

    antiClockwise_->setObjectName("ButtonServo" + n + "AntiHorario");
    antiClockwise_->setGeometry(8, 32, 25, 17);
    fitTextToButton(antiClockwise_);

    position_->setObjectName("ScrollBarServo" + n + "Posicao");
    position_->setGeometry(33, 32, 176 - shift, 17);
    position_->setRange(kMinimum, kMaximum);
    position_->setSingleStep(1);
    // A page step of 1 makes a click in the trough move the position by one, just like the arrows.
    position_->setPageStep(1);

    clockwise_->setObjectName("ButtonServo" + n + "Horario");
    clockwise_->setGeometry(208 - shift, 32, 25, 17);
    fitTextToButton(clockwise_);

    toggle_->setObjectName("SpeedButtonServo" + n + "Ligar");
    toggle_->setGeometry(76 - shift / 2, 64, 89, 22);
    toggle_->setCheckable(true);
    // Tab reaches it and Space switches it; a click leaves the focus where it was.
    toggle_->setFocusPolicy(Qt::TabFocus);
    toggle_->setFont(panelFont(13, true));
    showSwitchedOn(false);

    // Tab goes first to the scroll bar, then to the left and right buttons, then to the toggle.
    setTabOrder(position_, antiClockwise_);
    setTabOrder(antiClockwise_, clockwise_);
    setTabOrder(clockwise_, toggle_);

    position_->setAccessibleName(tr("Posição do servo %1").arg(n));
    antiClockwise_->setAccessibleName(tr("Servo %1 à posição 0 (anti-horário)").arg(n));
    clockwise_->setAccessibleName(tr("Servo %1 à posição 255 (horário)").arg(n));
    toggle_->setAccessibleName(tr("Ligar servo %1").arg(n));
    showPosition();
    connect(position_, &QScrollBar::valueChanged, this, [this] { showPosition(); });
}

void ServoGroup::showPosition() {
    const QString text = tr("Posição: %1").arg(position_->value());
    position_->setToolTip(text);
    // A tooltip that is up follows the position as the keys or the mouse move it.
    if (QToolTip::isVisible() && position_->underMouse())
        QToolTip::showText(QCursor::pos(), text, position_);
}

void ServoGroup::showSwitchedOn(bool on) {
    // Set through ReadableColors, so the red or green is lightened under a dark palette.
    ReadableColors::setText(toggle_, QPalette::ButtonText, on ? clGreen : clRed);
    toggle_->setText(on ? tr("Ligado") : tr("Desligado"));
}
