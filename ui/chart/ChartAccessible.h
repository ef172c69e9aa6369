// What a screen reader sees of the sensor chart: a chart, named by its window,
// whose description tells what it shows now: the mode its window describes,
// the samples in view, whether it is paused, and each shown channel's newest
// value. The description is made when asked, so a poll costs nothing more.
#pragma once

#include <QAccessibleWidget>
#include <QCoreApplication>

class SensorChart;

class ChartAccessible : public QAccessibleWidget {
    Q_DECLARE_TR_FUNCTIONS(ChartAccessible)
  public:
    explicit ChartAccessible(SensorChart* chart);

    // Makes Qt use this interface for every sensor chart; runs once.
    static void install();

    QAccessible::Role role() const override { return QAccessible::Chart; }
    QString text(QAccessible::Text t) const override;

  private:
    SensorChart* chart() const;
    QString description() const;
};
