// The choosers of what the chart's axes read ("Eixo X:", "Eixo Y:"), built
// from one table and tied to the chart's ChartAxes: a label over a drop-down
// list for each, where there is room for them, or one menu of both as two
// groups of entries. Their first entries are the axes as they stand.
#pragma once

#include <QString>
#include <array>

class ChartAxes;
class QComboBox;
class QMenu;
class QWidget;

struct AxisChoosers {
    QComboBox* time = nullptr;
    QComboBox* values = nullptr;
};

// Placed in parent from (left, top) down, kAxisChoosersWidth wide and
// kAxisChoosersHeight high in all; the lists are named prefix + "EixoX" and
// prefix + "EixoY", the labels with "Label" in place of the lists' "ComboBox".
AxisChoosers buildAxisChoosers(QWidget* parent, ChartAxes* axes, int left, int top,
                               const QString& prefix);

// Both choosers as entries of menu, each under its caption, one entry of each
// checked; named "ActionEixoX0" .. "ActionEixoX2" and "ActionEixoY0" .. "ActionEixoY2".
void addAxisChoosers(QMenu* menu, ChartAxes* axes);

inline constexpr int kAxisChoosersWidth = 100;
inline constexpr int kAxisChoosersHeight = 70;
