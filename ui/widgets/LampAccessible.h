// What a screen reader sees of a lamp: a check box, checked while the lamp is
// lit, that can be toggled for a switchable lamp and is read-only otherwise (an
// input). Its description tells the state in the window's language, "ligada"
// or "desligada", so that an input reads "Entrada digital 3, ligada". Qt hands
// AT-SPI its indicator role as "unknown", so a read-only check box stands in.
#pragma once

#include <QAccessibleWidget>
#include <QCoreApplication>

class LampPanel;

class LampAccessible : public QAccessibleWidget {
    Q_DECLARE_TR_FUNCTIONS(LampAccessible)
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
