#include "PortSelector.h"

#include <QAbstractItemView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <QTimer>
#include <QWheelEvent>

#include "PlainToolTip.h"

PortSelector::PortSelector(QWidget* parent) : QComboBox(parent) {
    // A combo box takes the focus from the wheel, which would let a passing
    // notch both focus it and switch the port.
    setFocusPolicy(Qt::StrongFocus);
    // Watched before the list's own handling, which would make the ask entry the
    // selection: this filter is installed after the list's.
    view()->installEventFilter(this);
    view()->viewport()->installEventFilter(this);
}

namespace {
constexpr int kAskRole = Qt::UserRole + 1;  // marks the ask entry of the open list
}

void PortSelector::setAskEntry(const QString& text, std::function<void()> ask) {
    askText_ = text;
    ask_ = std::move(ask);
}

void PortSelector::setBeforePopup(std::function<void()> beforePopup) {
    beforePopup_ = std::move(beforePopup);
}

bool PortSelector::isPoppedUp() const {
    return view()->isVisible();
}

QStringList PortSelector::entries() const {
    QStringList texts;
    for (int i = 0; i < count(); ++i)
        if (!isAskRow(i)) texts.append(itemText(i));
    return texts;
}

void PortSelector::addPort(const QString& port, const QString& text, const QString& toolTip) {
    addItem(text, port);
    // A device's strings are whatever its maker wrote: they show as written.
    if (!toolTip.isEmpty()) setItemData(count() - 1, plainToolTip(toolTip), Qt::ToolTipRole);
}

QStringList PortSelector::ports() const {
    QStringList names;
    for (int i = 0; i < count(); ++i) {
        if (isAskRow(i)) continue;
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
    if (ask_ && (count() == 0 || !isAskRow(count() - 1))) {
        const QSignalBlocker quiet(this);
        const int selected = currentIndex();
        addItem(askText_);
        setItemData(count() - 1, true, kAskRole);
        setCurrentIndex(selected);
    }
    view()->setMinimumWidth(view()->sizeHintForColumn(0) + 2 * view()->frameWidth() + 8);
    QComboBox::showPopup();
}

void PortSelector::hidePopup() {
    QComboBox::hidePopup();
    if (count() > 0 && isAskRow(count() - 1)) {
        const QSignalBlocker quiet(this);
        const int selected = currentIndex();
        removeItem(count() - 1);
        setCurrentIndex(selected);
    }
}

bool PortSelector::isAskRow(int row) const {
    return itemData(row, kAskRole).toBool();
}

void PortSelector::chooseAskEntry() {
    hidePopup();
    QTimer::singleShot(0, this, [this] {
        if (ask_) ask_();
    });
}

bool PortSelector::eventFilter(QObject* watched, QEvent* event) {
    if (!isPoppedUp()) return QComboBox::eventFilter(watched, event);
    if (watched == view()->viewport() && event->type() == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        const QModelIndex under = view()->indexAt(mouse->position().toPoint());
        if (mouse->button() == Qt::LeftButton && under.isValid() && isAskRow(under.row())) {
            chooseAskEntry();
            return true;
        }
    }
    // The list takes Enter as its shortcut, before the key press comes.
    const bool key = event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress;
    if (watched == view() && key) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && view()->currentIndex().isValid() &&
            isAskRow(view()->currentIndex().row())) {
            chooseAskEntry();
            return true;
        }
    }
    return QComboBox::eventFilter(watched, event);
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
