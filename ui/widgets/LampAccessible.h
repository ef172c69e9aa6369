// What a screen reader sees of a lamp: a check box that can be toggled for a
// switchable lamp, an indicator otherwise; checked while the lamp is lit.
#pragma once

#include <QAccessibleWidget>

class LampPanel;

class LampAccessible : public QAccessibleWidget {
  public:
    explicit LampAccessible(LampPanel* lamp);

    // Makes Qt use this interface for every lamp; called by each lamp, runs once.
    static void install();

    QAccessible::Role role() const override;
    QAccessible::State state() const override;
    QString text(QAccessible::Text t) const override;
    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;

  private:
    LampPanel* lamp() const;
};
