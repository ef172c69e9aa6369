#include "PortSelector.h"

#include <QAbstractItemView>

PortSelector::PortSelector(QWidget* parent) : QComboBox(parent) {}

void PortSelector::setBeforePopup(std::function<void()> beforePopup) {
    beforePopup_ = std::move(beforePopup);
}

bool PortSelector::isPoppedUp() const {
    return view()->isVisible();
}

QStringList PortSelector::entries() const {
    QStringList texts;
    for (int i = 0; i < count(); ++i) texts.append(itemText(i));
    return texts;
}

void PortSelector::showPopup() {
    if (beforePopup_) beforePopup_();
    QComboBox::showPopup();
}
