#include "PortSelector.h"

#include <QAbstractItemView>
#include <QKeyEvent>
#include <QWheelEvent>

PortSelector::PortSelector(QWidget* parent) : QComboBox(parent) {
    // A combo box takes the focus from the wheel, which would let a passing
    // notch both focus it and switch the port.
    setFocusPolicy(Qt::StrongFocus);
}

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

void PortSelector::wheelEvent(QWheelEvent* event) {
    if (hasFocus())
        QComboBox::wheelEvent(event);
    else
        event->ignore();  // the window under it may scroll instead
}

void PortSelector::keyPressEvent(QKeyEvent* event) {
    // Space still opens the list; any other printable key would pick by its first
    // letter. The open list has the keys itself, and searches by letter there.
    const QString text = event->text();
    const bool letter = !text.isEmpty() && text.at(0).isPrint() && event->key() != Qt::Key_Space;
    if (letter) {
        event->ignore();
        return;
    }
    QComboBox::keyPressEvent(event);
}
