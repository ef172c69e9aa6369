/*
 * Builds the two axis choosers from one table, either as label-over-list pairs placed in a widget
 * or as two exclusive groups of checkable menu entries. Each list entry or menu action passes its
 * index to the table's setter on the chart's ChartAxes, and a failure there is dropped.
 */
#include "AxisChoosers.h"

#include <QActionGroup>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QMenu>
#include <functional>

#include "ChartAxes.h"
#include "Fonts.h"
#include "Guarded.h"

namespace {

// Each chooser takes 14 + 20 + 2 = 36 pixels; the second ends 70 below top, which is
// kAxisChoosersHeight, with its gap left over.
constexpr int kLabelHeight = 14;
constexpr int kListHeight = 20;
constexpr int kGap = 2;

struct Chooser {
    // Appended to the prefix for the lists' and labels' object names, and to "Action" for the menu
    // entries' names.
    const char* name;  // after the prefix
    const char* caption;
    std::array<const char*, 3> entries;
    // Receives the entry's index cast to the axis' enum, so the entries must stay in the enum's
    // order.
    std::function<void(ChartAxes&, int)> choose;
};

const Chooser kChoosers[] = {
    {"EixoX",
     QT_TRANSLATE_NOOP("AxisChoosers", "Eixo X:"),
     {QT_TRANSLATE_NOOP("AxisChoosers", "Amostras"), QT_TRANSLATE_NOOP("AxisChoosers", "Segundos"),
      QT_TRANSLATE_NOOP("AxisChoosers", "Hora")},
     [](ChartAxes& axes, int i) { axes.setTime(static_cast<ChartAxes::Time>(i)); }},
    {"EixoY",
     QT_TRANSLATE_NOOP("AxisChoosers", "Eixo Y:"),
     {QT_TRANSLATE_NOOP("AxisChoosers", "0–1023"), QT_TRANSLATE_NOOP("AxisChoosers", "Ajustado"),
      QT_TRANSLATE_NOOP("AxisChoosers", "Unidades")},
     [](ChartAxes& axes, int i) { axes.setValues(static_cast<ChartAxes::Values>(i)); }},
};

// The context must match the QT_TRANSLATE_NOOP marks above, or no translation is found.
QString translated(const char* text) {
    return QCoreApplication::translate("AxisChoosers", text);
}

}  // namespace

AxisChoosers buildAxisChoosers(QWidget* parent, ChartAxes* axes, int left, int top,
                               const QString& prefix) {
    std::array<QComboBox*, 2> lists{};
    int y = top;
    for (std::size_t k = 0; k < lists.size(); ++k) {
        const Chooser& chooser = kChoosers[k];
        auto* label = new QLabel(translated(chooser.caption), parent);
        // For example a prefix "ComboBoxGrafico" names the label "LabelGraficoEixoX".
        label->setObjectName(QString(prefix).replace("ComboBox", "Label") + chooser.name);
        label->setGeometry(left, y, kAxisChoosersWidth, kLabelHeight);
        label->setFont(panelFont(11, false));
        auto* list = new QComboBox(parent);
        list->setObjectName(prefix + chooser.name);
        for (const char* entry : chooser.entries) list->addItem(translated(entry));
        list->setGeometry(left, y + kLabelHeight, kAxisChoosersWidth, kListHeight);
        list->setFont(panelFont(11, false));
        label->setBuddy(list);
        // The caption without its trailing colon.
        list->setAccessibleName(label->text().chopped(1));
        const auto choose = chooser.choose;
        // The list is the connection's context, so it ends with the list; axes must outlive the
        // list.
        QObject::connect(list, &QComboBox::currentIndexChanged, list,
                         [axes, choose](int i) { dropFailures([&] { choose(*axes, i); }); });
        lists[k] = list;
        y += kLabelHeight + kListHeight + kGap;
    }
    return {lists[0], lists[1]};
}

void addAxisChoosers(QMenu* menu, ChartAxes* axes) {
    for (const Chooser& chooser : kChoosers) {
        menu->addSection(translated(chooser.caption));
        auto* group = new QActionGroup(menu);
        for (std::size_t i = 0; i < chooser.entries.size(); ++i) {
            QAction* action = menu->addAction(translated(chooser.entries[i]));
            action->setObjectName(QString("Action") + chooser.name + QString::number(i));
            action->setCheckable(true);
            // The first entries match the axes as they start; the group keeps one entry of each
            // chooser checked.
            action->setChecked(i == 0);
            group->addAction(action);
            const auto choose = chooser.choose;
            QObject::connect(action, &QAction::triggered, menu, [axes, choose, i] {
                dropFailures([&] { choose(*axes, static_cast<int>(i)); });
            });
        }
    }
}
