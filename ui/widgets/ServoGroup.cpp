#include "ServoGroup.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QToolButton>

#include "Colors.h"
#include "FocusScrollBar.h"
#include "Fonts.h"
#include "PaletteColor.h"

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
    const int shift = kWideBox - spec.width;

    auto* label = new QLabel(tr("Posição:"), this);
    label->setObjectName("LabelServo" + n + "Posicao");
    label->setGeometry(89 - shift / 2, 16, 62, 16);

    antiClockwise_->setObjectName("ButtonServo" + n + "AntiHorario");
    antiClockwise_->setGeometry(8, 32, 25, 17);

    position_->setObjectName("ScrollBarServo" + n + "Posicao");
    position_->setGeometry(33, 32, 176 - shift, 17);
    position_->setRange(kMinimum, kMaximum);
    position_->setSingleStep(1);
    position_->setPageStep(1);

    clockwise_->setObjectName("ButtonServo" + n + "Horario");
    clockwise_->setGeometry(208 - shift, 32, 25, 17);

    toggle_->setObjectName("SpeedButtonServo" + n + "Ligar");
    toggle_->setGeometry(76 - shift / 2, 64, 89, 22);
    toggle_->setCheckable(true);
    toggle_->setFocusPolicy(Qt::NoFocus);
    toggle_->setFont(panelFont(13, true));
    showSwitchedOn(false);

    setTabOrder(position_, antiClockwise_);
    setTabOrder(antiClockwise_, clockwise_);
}

void ServoGroup::showSwitchedOn(bool on) {
    setPaletteColor(toggle_, QPalette::ButtonText, on ? clGreen : clRed);
    toggle_->setText(on ? tr("Ligado") : tr("Desligado"));
}
