// The window's live readouts and its presentation view: the row of readouts
// below the sensor chart with the view's button, the switch and the row of the
// inputs-and-outputs page, and the classes that run them.
#include <QBoxLayout>
#include <QCheckBox>
#include <QMenu>
#include <QPushButton>

#include "BevelPanel.h"
#include "ChartWithReadouts.h"
#include "Fonts.h"
#include "Guarded.h"
#include "LiveReadouts.h"
#include "Main.h"
#include "PresentationView.h"
#include "ReadoutPanel.h"
#include "SensorChart.h"

QWidget* TFormMain::buildChartColumn() {
    PanelSensoresLeituras =
        new ReadoutPanel(ChartSensores, "PanelSensoresLeitura%1", TabSheetSensores);
    PanelSensoresLeituras->setObjectName("PanelSensoresLeituras");
    ButtonSensoresApresentacao = new QPushButton(TabSheetSensores);
    ButtonSensoresApresentacao->setObjectName("ButtonSensoresApresentacao");
    ButtonSensoresApresentacao->setCheckable(true);
    ButtonSensoresApresentacao->setFont(panelFont(13, false));
    PanelSensoresGrafico = new ChartWithReadouts(ChartSensores, PanelSensoresLeituras,
                                                 ButtonSensoresApresentacao, TabSheetSensores);
    PanelSensoresGrafico->setObjectName("PanelSensoresGrafico");
    return PanelSensoresGrafico;
}

void TFormMain::buildInputsOutputsReadouts(QWidget* block, QBoxLayout* page) {
    // Beside the digital groups, where the page has room: no control moves.
    CheckBoxEntradasSaidasLeituras = new QCheckBox(tr("Mostrar as leituras dos sensores"), block);
    CheckBoxEntradasSaidasLeituras->setObjectName("CheckBoxEntradasSaidasLeituras");
    CheckBoxEntradasSaidasLeituras->setGeometry(376, 30, 300, 20);
    CheckBoxEntradasSaidasLeituras->setFont(panelFont(13, false));
    PanelEntradasSaidasLeituras =
        new ReadoutPanel(ChartSensores, "PanelEntradasSaidasLeitura%1", TabSheetEntradasSaidas);
    PanelEntradasSaidasLeituras->setObjectName("PanelEntradasSaidasLeituras");
    page->addWidget(PanelEntradasSaidasLeituras);
    page->addStretch(1);  // the page's free room, below the row
}

void TFormMain::makeReadouts() {
    readouts_ = std::make_unique<LiveReadouts>(LiveReadouts::Controls{
        PanelSensoresLeituras, PanelEntradasSaidasLeituras, CheckBoxEntradasSaidasLeituras});
    // After the page's own handler has shown or hidden the channel.
    for (QCheckBox* box : CheckBoxSensor)
        connect(box, &QCheckBox::clicked, this, dropping([this] { readouts_->refresh(); }));
    presentation_ = std::make_unique<PresentationView>(PresentationView::Controls{
        this, PanelTop, PageControlDemo, kPageSensors, ChartSensores, PanelSensoresGrafico,
        PanelSensoresLeituras, ButtonSensoresApresentacao});
    // In the chart's menu too, after the recordings: the button shows only where the page has room.
    ActionApresentacao = new QAction(tr("Apresentação\tF11"), MenuSensoresExportar);
    ActionApresentacao->setObjectName("ActionApresentacao");
    const QList<QAction*> entries = MenuSensoresExportar->actions();
    const auto after = entries.indexOf(ActionAbrirGravacao) + 1;
    MenuSensoresExportar->insertAction(after < entries.size() ? entries[after] : nullptr,
                                       ActionApresentacao);
    connect(ActionApresentacao, &QAction::triggered, this,
            dropping([this] { presentation_->toggle(); }));
}
