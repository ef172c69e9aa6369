// The two small choosers of what the chart's axes read ("Eixo X:", "Eixo Y:"),
// each a label over a drop-down list, built from one table and tied to the
// chart's ChartAxes. Their first entries are the axes as they stand.
#pragma once

#include <QString>
#include <array>

class ChartAxes;
class QComboBox;
class QWidget;

struct AxisChoosers {
    QComboBox* time = nullptr;
    QComboBox* values = nullptr;
};

// Placed in parent from (left, top) down, kWidth wide and kHeight high in all;
// the lists are named prefix + "EixoX" and prefix + "EixoY", the labels with
// "Label" in place of the lists' "ComboBox".
AxisChoosers buildAxisChoosers(QWidget* parent, ChartAxes* axes, int left, int top,
                               const QString& prefix);

inline constexpr int kAxisChoosersWidth = 100;
inline constexpr int kAxisChoosersHeight = 70;
