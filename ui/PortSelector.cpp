/*
 * A drop-down list that runs a caller's hook just before its popup opens, so its entries can be
 * refreshed first.
 */
#include "PortSelector.h"

#include <QAbstractItemView>

PortSelector::PortSelector(QWidget* parent) : QComboBox(parent) {}

void PortSelector::setBeforePopup(std::function<void()> beforePopup) {
    beforePopup_ = std::move(beforePopup);
}

bool PortSelector::isPoppedUp() const {
    return view()->isVisible();
}

void PortSelector::showPopup() {
    if (beforePopup_) beforePopup_();
    QComboBox::showPopup();
}
