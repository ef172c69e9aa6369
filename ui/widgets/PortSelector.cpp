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

void PortSelector::addPort(const QString& port, const QString& text, const QString& toolTip) {
    addItem(text, port);
    if (!toolTip.isEmpty()) setItemData(count() - 1, toolTip, Qt::ToolTipRole);
}

QStringList PortSelector::ports() const {
    QStringList names;
    for (int i = 0; i < count(); ++i) {
        const QVariant port = itemData(i);
        names.append(port.isValid() ? port.toString() : itemText(i));
    }
    return names;
}

QString PortSelector::currentPort() const {
    const int i = currentIndex();
    return i < 0 ? QString() : ports().at(i);
}

void PortSelector::showPopup() {
    if (beforePopup_) beforePopup_();
    // The list is as wide as its longest entry, which says more than the name.
    view()->setMinimumWidth(view()->sizeHintForColumn(0) + 2 * view()->frameWidth() + 8);
    QComboBox::showPopup();
}
