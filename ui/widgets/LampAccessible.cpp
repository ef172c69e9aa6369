/*
 * Gives every LampPanel a check-box accessibility interface. install registers a factory with Qt,
 * and Qt calls it for each object whose class name is LampPanel. Each interface reads the lamp's
 * lit and switchable state when it is asked, so it keeps no state of its own. A toggle from
 * assistive technology goes through the lamp's click(), the same path as a completed mouse click.
 */
#include "LampAccessible.h"

#include "LampPanel.h"

namespace {

QAccessibleInterface* lampFactory(const QString& className, QObject* object) {
    if (className == QLatin1String("LampPanel") && object && object->isWidgetType())
        return new LampAccessible(static_cast<LampPanel*>(object));
    return nullptr;
}

}  // namespace

LampAccessible::LampAccessible(LampPanel* lamp) : QAccessibleWidget(lamp) {}

void LampAccessible::install() {
    // A function-local static, so the factory is installed on the first call only, however many
    // lamps are built.
    static const bool installed = [] {
        QAccessible::installFactory(lampFactory);
        return true;
    }();
    (void)installed;
}

LampPanel* LampAccessible::lamp() const {
    return static_cast<LampPanel*>(widget());
}

QAccessible::Role LampAccessible::role() const {
    return QAccessible::CheckBox;
}

QAccessible::State LampAccessible::state() const {
    QAccessible::State s = QAccessibleWidget::state();
    s.checkable = true;
    s.checked = lamp()->isLit();
    s.readOnly = !lamp()->isSwitchable();
    return s;
}

QString LampAccessible::text(QAccessible::Text t) const {
    const QString own = QAccessibleWidget::text(t);
    // Without a name of its own a lamp is called by its digit.
    if (t == QAccessible::Name && own.isEmpty()) return lamp()->text();
    if (t == QAccessible::Description && own.isEmpty())
        return lamp()->isLit() ? tr("ligada") : tr("desligada");
    return own;
}

QStringList LampAccessible::actionNames() const {
    QStringList names = QAccessibleWidget::actionNames();
    if (lamp()->isSwitchable()) names.prepend(toggleAction());
    return names;
}

void LampAccessible::doAction(const QString& actionName) {
    if (actionName == toggleAction() && lamp()->isSwitchable())
        lamp()->click();
    else
        QAccessibleWidget::doAction(actionName);
}
