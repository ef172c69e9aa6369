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

void PortSelector::addPort(const QString& port, const QString& text, const QString& toolTip) {
    addItem(text, port);
    // A tooltip that looks like markup would be drawn as such, and a device's
    // strings are whatever its maker wrote: the text is escaped, and its lines
    // and blanks kept as they are, unwrapped, as a plain tooltip shows them.
    if (!toolTip.isEmpty())
        setItemData(
            count() - 1,
            QStringLiteral("<p style='white-space:pre'>%1</p>").arg(toolTip.toHtmlEscaped()),
            Qt::ToolTipRole);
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
