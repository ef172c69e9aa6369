/*
 * Gives each UpDown a spin-box face for assistive tools: a factory Qt consults when it needs an
 * object's interface returns this one for UpDown widgets. Actions and value requests all go
 * through the control's step(), so they raise clicked() just as a press does.
 */
#include "UpDownAccessible.h"

#include <cstdlib>

#include "UpDown.h"

namespace {

// The static_cast further down rests on this class-name match.
QAccessibleInterface* upDownFactory(const QString& className, QObject* object) {
    if (className == QLatin1String("UpDown") && object && object->isWidgetType())
        return new UpDownAccessible(static_cast<UpDown*>(object));
    return nullptr;
}

}  // namespace

UpDownAccessible::UpDownAccessible(UpDown* upDown)
    : QAccessibleWidget(upDown, QAccessible::SpinBox) {}

void UpDownAccessible::install() {
    // A function-local static is initialised once, so the factory is installed once however many
    // controls are built.
    static const bool installed = [] {
        QAccessible::installFactory(upDownFactory);
        return true;
    }();
    (void)installed;
}

UpDown* UpDownAccessible::upDown() const {
    return static_cast<UpDown*>(widget());
}

void* UpDownAccessible::interface_cast(QAccessible::InterfaceType t) {
    // The cast picks the value-interface base, whose address differs from this.
    if (t == QAccessible::ValueInterface) return static_cast<QAccessibleValueInterface*>(this);
    return QAccessibleWidget::interface_cast(t);
}

QString UpDownAccessible::text(QAccessible::Text t) const {
    if (t == QAccessible::Value) return QString::number(upDown()->position());
    return QAccessibleWidget::text(t);
}

QStringList UpDownAccessible::actionNames() const {
    return QStringList{increaseAction(), decreaseAction()} + QAccessibleWidget::actionNames();
}

void UpDownAccessible::doAction(const QString& actionName) {
    if (actionName == increaseAction())
        upDown()->step(UpDown::Button::Up);
    else if (actionName == decreaseAction())
        upDown()->step(UpDown::Button::Down);
    else
        QAccessibleWidget::doAction(actionName);
}

QVariant UpDownAccessible::currentValue() const {
    return upDown()->position();
}

void UpDownAccessible::setCurrentValue(const QVariant& value) {
    // Whole steps towards the value, so that the position keeps to its increments.
    const int distance = value.toInt() - upDown()->position();
    // Integer division truncates: increment 5, position 10, value 23 gives distance 13, two steps,
    // position 20.
    const int steps = distance / upDown()->increment();
    if (steps != 0)
        upDown()->step(steps > 0 ? UpDown::Button::Up : UpDown::Button::Down, std::abs(steps));
}

QVariant UpDownAccessible::maximumValue() const {
    return upDown()->maximum();
}

QVariant UpDownAccessible::minimumValue() const {
    return upDown()->minimum();
}

QVariant UpDownAccessible::minimumStepSize() const {
    return upDown()->increment();
}
