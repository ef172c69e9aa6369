// What a screen reader sees of an up-down: a spin box with its position as the
// value, which it can raise, lower or set; each change is a step of the control.
#pragma once

#include <QAccessibleWidget>

class UpDown;

class UpDownAccessible : public QAccessibleWidget, public QAccessibleValueInterface {
  public:
    explicit UpDownAccessible(UpDown* upDown);

    // Makes Qt use this interface for every up-down; called by each one, runs once.
    static void install();

    void* interface_cast(QAccessible::InterfaceType t) override;
    QString text(QAccessible::Text t) const override;
    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;

    QVariant currentValue() const override;
    void setCurrentValue(const QVariant& value) override;
    QVariant maximumValue() const override;
    QVariant minimumValue() const override;
    QVariant minimumStepSize() const override;

  private:
    UpDown* upDown() const;
};
