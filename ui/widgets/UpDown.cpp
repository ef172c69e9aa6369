#include "UpDown.h"

#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

UpDown::UpDown(int minimum, int maximum, int increment, int position, QWidget* parent)
    : QWidget(parent),
      minimum_(minimum),
      maximum_(maximum),
      increment_(increment),
      position_(position),
      up_(new QToolButton(this)),
      down_(new QToolButton(this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (auto [button, arrow, which] : {std::tuple{up_, Qt::UpArrow, Button::Up},
                                        std::tuple{down_, Qt::DownArrow, Button::Down}}) {
        button->setArrowType(arrow);
        button->setAutoRepeat(true);
        button->setFocusPolicy(Qt::NoFocus);
        button->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
        layout->addWidget(button);
        connect(button, &QToolButton::clicked, this, [this, which = which] { step(which); });
    }
}

void UpDown::step(Button button) {
    const int target = position_ + (button == Button::Up ? increment_ : -increment_);
    const int next = std::clamp(target, minimum_, maximum_);
    if (next == position_) return;
    position_ = next;
    emit clicked(button);
}
