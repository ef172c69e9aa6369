// The window's construction: the status strip and the four pages, each control
// named and placed as the form lays it out. What the controls do is in Main.cpp.
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QShortcut>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "AboutBox.h"
#include "Assets.h"
#include "AxisChoosers.h"
#include "BevelPanel.h"
#include "ChannelLegend.h"
#include "ChartAxes.h"
#include "ChartCursor.h"
#include "Fonts.h"
#include "Guarded.h"
#include "LampPanel.h"
#include "LedShape.h"
#include "Main.h"
#include "Marking.h"
#include "MeasureCursors.h"
#include "MeasureTable.h"
#include "NamedColors.h"
#include "PageKeys.h"
#include "PortLink.h"
#include "ReadableColors.h"
#include "SensorChart.h"
#include "ServoGroup.h"

namespace {

// The window's size at start-up; the layouts may then grow the pages from it.
constexpr int kClientWidth = 740;
constexpr int kClientHeight = 396;
// The status strip keeps this height; the page control takes all the height below it.
constexpr int kStripHeight = 33;
// The inputs-and-outputs block is never narrower than this, even when its groups reach less far.
constexpr int kPageWidth = 732;  // a page at the laid-out size
// Added to the legend panel's children extent, so its lowest control keeps a margin under it.
constexpr int kPanelMargin = 8;  // below the lowest control of a panel

// The legend's lines, each translated apart; the empty one stays as it is.
const char* const kLegendLines[] = {
    QT_TRANSLATE_NOOP("TFormMain", "\tLegenda"),
    "",
    QT_TRANSLATE_NOOP("TFormMain", "1 - Conector para Cabo Serial"),
    QT_TRANSLATE_NOOP("TFormMain", "2 - Conector para Fonte"),
    QT_TRANSLATE_NOOP("TFormMain", "3 - LED Ligado/Desligado"),
    QT_TRANSLATE_NOOP("TFormMain", "4 - Saída/Entrada de Alimentação"),
    QT_TRANSLATE_NOOP("TFormMain", "5 - Saídas Digitais"),
    QT_TRANSLATE_NOOP("TFormMain", "6 - Entradas Digitais"),
    QT_TRANSLATE_NOOP("TFormMain", "7 - Conector para Servo Motores"),
    QT_TRANSLATE_NOOP("TFormMain", "8 - Conector para Sensores"),
};

// One entry per servo, in the order of the servo numbers the handlers take (0 for "I" to 5 for
// "VI"); ServoGroup is built from its entry. The size is kServos, so more entries than that fail
// to compile.
const ServoGroupLayout kServoLayouts[TFormMain::kServos] = {
    {"I", 0, 80, 241},   {"II", 248, 80, 241}, {"III", 496, 80, 233},
    {"IV", 0, 192, 241}, {"V", 248, 192, 241}, {"VI", 496, 192, 233},
};

// A label that shows a picture at its own size from the top-left corner and is cut
// at the control's edges, never scaled.
QLabel* pictureLabel(const char* name, const QPixmap& picture, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setPixmap(picture);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // With Ignored in both directions, the layout does not use the picture's size as a minimum.
    // The label can then be smaller than the picture, which is cut at its edges rather than
    // scaled.
    label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    return label;
}

// How far a widget's children reach, where they were placed: the size that shows them all.
QSize childrenExtent(const QWidget* parent) {
    // Starts as an invalid QSize (-1 by -1), so the first child sets the extent; with no children
    // the result stays invalid. Only direct children count: a grandchild lies inside its parent's
    // rectangle. Example: a child at (8, 216) sized 41 by 22 has right() 48 and bottom() 237, so
    // it reaches 49 by 238.
    QSize extent;
    for (const QWidget* child : parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        extent =
            extent.expandedTo(QSize(child->geometry().right() + 1, child->geometry().bottom() + 1));
    return extent;
}

// Names a control and puts it at its place in its parent.
template <typename W>
W* placed(W* widget, const char* name, int left, int top, int width, int height) {
    // The geometry holds only because the parent has no layout to move the widget again.
    widget->setObjectName(name);
    widget->setGeometry(left, top, width, height);
    return widget;
}

}  // namespace

void TFormMain::buildWindow() {
    setObjectName("FormMain");
    setWindowTitle(tr("Programa de Demontração para o Kit Vortana RQT7100"));
    setWindowIcon(QIcon(appIcon()));
    setFont(panelFont(11, false));
    resize(kClientWidth, kClientHeight);

    // No margins and no spacing, so the strip and the tabs touch the window's edges and each
    // other.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // Creates PanelTop, so it must run before the strip is added to the layout.
    buildStatusStrip();
    layout->addWidget(PanelTop);

    PageControlDemo = new QTabWidget(this);
    PageControlDemo->setObjectName("PageControlDemo");
    PageControlDemo->setFont(panelFont(13, true));
    PageControlDemo->setUsesScrollButtons(false);
    PageControlDemo->setAccessibleName(tr("Páginas"));
    // Stretch 1 gives the page control all the height left under the fixed strip.
    layout->addWidget(PageControlDemo, 1);
    // Each page is appended as a tab, so this order makes the tab indices equal kPageIntroduction
    // to kPageInputsOutputs, 0 to 3.
    buildIntroductionPage();
    buildKitPage();
    buildSensorPage();
    buildInputsOutputsPage();
    PageControlDemo->setCurrentIndex(kPageIntroduction);
    setTabOrder(ComboBoxSerial, PageControlDemo);
    // Ctrl+Q closes the window from any page.
    new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q), this, this, &QWidget::close);
    addPageKeys(PageControlDemo, this);
    // The window shrinks no further than its controls: the legend panel is as high
    // as what it holds, and the inputs-and-outputs page as its groups.
    PanelSensoresLegenda->setMinimumHeight(childrenExtent(PanelSensoresLegenda).height() +
                                           kPanelMargin);
}

void TFormMain::buildStatusStrip() {
    PanelTop = new BevelPanel(this);
    PanelTop->setObjectName("PanelTop");
    // Fixed, so the window's layout never stretches the strip.
    PanelTop->setFixedHeight(kStripHeight);

    ComboBoxSerial = new PortSelector(PanelTop);
    // Each time the list is about to drop down, the ports are listed again. link_ must exist by
    // then, because nothing here creates it.
    ComboBoxSerial->setBeforePopup(dropping([this] { link_->listAgain(); }));
    ComboBoxSerial->setObjectName("ComboBoxSerial");
    ComboBoxSerial->setEditable(false);
    // An absolute place inside PanelTop, which has no layout.
    ComboBoxSerial->setGeometry(8, 5, 100, 21);
    ComboBoxSerial->setAccessibleName(tr("Porta serial"));
    // activated() comes from the user's choice only, never from setCurrentIndex().
    connect(ComboBoxSerial, &QComboBox::activated, this,
            reporting([this] { ComboBoxSerialChange(); }));

    ShapeLED = new LedShape(PanelTop);
    ShapeLED->setObjectName("ShapeLED");
    ShapeLED->setGeometry(112, 7, 17, 17);

    // Starts as "Desconectado" in red; adjustSize, after the font is set, fits the label to that
    // text.
    LabelConnected = new QLabel(tr("Desconectado"), PanelTop);
    LabelConnected->setObjectName("LabelConnected");
    LabelConnected->setFont(panelFont(13, true));
    LabelConnected->move(136, 8);
    ReadableColors::setText(LabelConnected, QPalette::WindowText, clRed);
    LabelConnected->adjustSize();
}

QWidget* TFormMain::addPage(const char* name, const QString& caption) {
    // Created without a parent; addTab reparents the page into the tab widget, which then owns it.
    // The tab index is the order of the calls.
    auto* page = new QWidget;
    page->setObjectName(name);
    PageControlDemo->addTab(page, caption);
    return page;
}

void TFormMain::buildIntroductionPage() {
    TabSheetIntroducao = addPage("TabSheetIntroducao", tr("Mecatrônica e Robótica"));
    auto* layout = new QVBoxLayout(TabSheetIntroducao);
    layout->setContentsMargins(0, 0, 0, 0);
    ImageIntro = pictureLabel("ImageIntro", introPicture(), TabSheetIntroducao);
    ImageIntro->setAccessibleName(tr("Mecatrônica e Robótica"));
    ImageIntro->setAccessibleDescription(tr("Mecânica, eletrônica e computação, e a placa."));
    // At its own size when the page is larger, centred; smaller, from the top-left
    // corner and cut at the right and bottom.
    ImageIntro->setMaximumSize(ImageIntro->pixmap().deviceIndependentSize().toSize());
    // AlignCenter keeps the label from being stretched, so it stays no larger than its maximum
    // size.
    layout->addWidget(ImageIntro, 0, Qt::AlignCenter);
}

void TFormMain::buildKitPage() {
    // The kit's name, not passed through tr(), so it is the same in every language.
    TabSheetWZN6300 = addPage("TabSheetWZN6300", "RQT7100");
    auto* layout = new QGridLayout(TabSheetWZN6300);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    ImageIntroducao = pictureLabel("ImageIntroducao", boardPicture(), TabSheetWZN6300);
    ImageIntroducao->setAccessibleName(tr("Foto da placa RQT7100"));
    ImageIntroducao->setAccessibleDescription(tr("A placa de cima; números como os da legenda."));
    // Fixed in width at 489 while its height is ignored, so the photo decides neither the page's
    // height nor the memo's width. A short page cuts the photo at the bottom.
    ImageIntroducao->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Ignored);
    ImageIntroducao->setFixedWidth(489);
    layout->addWidget(ImageIntroducao, 0, 0);

    MemoLegenda = new QPlainTextEdit(TabSheetWZN6300);
    MemoLegenda->setObjectName("MemoLegenda");
    MemoLegenda->setAccessibleName(tr("Legenda"));
    QStringList lines;
    // The first character is tested so the empty entry gives an empty line and is never looked up
    // in the translations.
    for (const char* line : kLegendLines) lines << (*line ? tr(line) : QString());
    MemoLegenda->setPlainText(lines.join('\n'));
    MemoLegenda->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // Tab moves on to the next control, so that keyboard users are not held here.
    MemoLegenda->setTabChangesFocus(true);
    // With both scroll bars off, lines past the memo's bottom can be reached only with the text
    // cursor.
    MemoLegenda->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    MemoLegenda->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    MemoLegenda->setFrameStyle(QFrame::Box | QFrame::Plain);
    MemoLegenda->setLineWidth(1);
    // A tab stop is eight space widths (4 × space × 2); with a 3-pixel space that is 24 pixels.
    // The legend's first line is indented by one tab.
    MemoLegenda->setTabStopDistance(4 * MemoLegenda->fontMetrics().horizontalAdvance(' ') * 2);
    ReadableColors::setBackground(MemoLegenda, QPalette::Base, clCream, QPalette::Text);
    layout->addWidget(MemoLegenda, 0, 1);

    LabelDescricao = new QLabel(tr("Descrição: Kit Vortana RQT7100."), TabSheetWZN6300);
    LabelDescricao->setObjectName("LabelDescricao");
    LabelDescricao->setFont(panelFont(11, true));
    LabelDescricao->setFixedHeight(13);
    // Row 1 across both columns, under the photo and the memo, at a fixed 13 pixels high.
    layout->addWidget(LabelDescricao, 1, 0, 1, 2);
}

void TFormMain::buildSensorPage() {
    TabSheetSensores = addPage("TabSheetSensores", tr("Sensores"));
    auto* layout = new QHBoxLayout(TabSheetSensores);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    ChartSensores = new SensorChart(TabSheetSensores);
    ChartSensores->setObjectName("ChartSensores");
    // The chart with its readouts, and under them the measuring cursors' table
    // once one is set.
    auto* chartColumn = new QVBoxLayout;
    chartColumn->setSpacing(0);
    chartColumn->addWidget(buildChartColumn(), 1);
    // Stretch 1: the chart column takes all the width that the fixed-width legend panel leaves.
    layout->addLayout(chartColumn, 1);

    PanelSensoresLegenda = new QFrame(TabSheetSensores);
    PanelSensoresLegenda->setObjectName("PanelSensoresLegenda");
    PanelSensoresLegenda->setFixedWidth(kLegendPanelWidth);
    PanelSensoresLegenda->setFrameStyle(QFrame::Panel | QFrame::Raised);
    layout->addWidget(PanelSensoresLegenda);

    const ChannelLegend channels = buildChannelLegend(PanelSensoresLegenda, ChartSensores,
                                                      "PanelSensor%1", "CheckBoxSensor%1");
    PanelSensor = channels.squares;
    CheckBoxSensor = channels.boxes;
    // n is captured by value, so each box's lambda keeps its own channel. clicked comes only from
    // a click or click(), never from setChecked().
    for (int n = 0; n < kSensorChannels; ++n)
        connect(CheckBoxSensor[n], &QCheckBox::clicked, this,
                dropping([this, n] { CheckBoxSensorClick(n); }));

    CursorSensores = new ChartCursor(ChartSensores);
    // Added under the chart column, and its MeasureCursors is a child of the chart. The context
    // menu at right-click finds it there with findChild.
    chartColumn->addWidget(new MeasureTable(new MeasureCursors(ChartSensores), TabSheetSensores));
    QWidget* legend = PanelSensoresLegenda;
    // The legend panel has no layout, so these coordinates hold. The mode controls start at 144,
    // below the channel rows.
    LabelSensoresModo =
        placed(new QLabel(tr("Modo:"), legend), "LabelSensoresModo", 8, 144, 48, 16);
    RadioButtonSensorJanela =
        placed(new QRadioButton(tr("Janela"), legend), "RadioButtonSensorJanela", 8, 160, 100, 17);
    RadioButtonSensorContinuo = placed(new QRadioButton(tr("Contínuo"), legend),
                                       "RadioButtonSensorContinuo", 8, 176, 100, 17);
    // The two buttons share a parent, so they are exclusive, and Window mode is the starting
    // choice.
    RadioButtonSensorJanela->setChecked(true);
    // Read at each call, so the description follows the current mode and the translated texts.
    ChartSensores->setModeDescription([this] {
        QRadioButton* mode = RadioButtonSensorContinuo->isChecked() ? RadioButtonSensorContinuo
                                                                    : RadioButtonSensorJanela;
        return LabelSensoresModo->text() + ' ' + mode->text();
    });
    LabelSensoresJanela =
        placed(new QLabel(tr("Janela:"), legend), "LabelSensoresJanela", 8, 200, 100, 16);
    EditSensoresJanela = placed(new QLineEdit("100", legend), "EditSensoresJanela", 8, 216, 41, 22);
    // Disabled, so the value is never typed; only the UpDown beside it and its handler change it.
    EditSensoresJanela->setEnabled(false);
    EditSensoresJanela->setAccessibleName(tr("Amostras na janela"));
    // Closed to typing, but its value drawn as legibly as the labels beside it.
    QPalette legible = EditSensoresJanela->palette();
    // The disabled text takes the active window-text colour, so the value does not look greyed
    // out.
    legible.setColor(QPalette::Disabled, QPalette::Text,
                     legible.color(QPalette::Active, QPalette::WindowText));
    EditSensoresJanela->setPalette(legible);
    for (QWidget* w : {static_cast<QWidget*>(RadioButtonSensorJanela),
                       static_cast<QWidget*>(RadioButtonSensorContinuo),
                       static_cast<QWidget*>(EditSensoresJanela)})
        w->setFont(panelFont(13, false));
    // Placed right after the edit's right edge (8 + 41 = 49), at the same height.
    UpDownSensoresJanela =
        placed(new UpDown(25, 2500, 25, 100, legend), "UpDownSensoresJanela", 49, 216, 17, 22);
    UpDownSensoresJanela->setAccessibleName(tr("Largura da janela"));
    connect(UpDownSensoresJanela, &UpDown::clicked, this,
            dropping([this](UpDown::Button button) { UpDownSensoresJanelaClick(button); }));
    // Needs the legend panel and the chart made above.
    buildChartReading();
}

void TFormMain::buildChartReading() {
    QWidget* legend = PanelSensoresLegenda;
    ButtonSensoresPausar =
        placed(new QPushButton(tr("&Pausar"), legend), "ButtonSensoresPausar", 8, 244, 100, 24);
    // Checkable, so the button shows whether the chart is paused.
    ButtonSensoresPausar->setCheckable(true);
    connect(ButtonSensoresPausar, &QPushButton::clicked, this,
            dropping([this] { ButtonSensoresPausarClick(); }));
    // Ctrl+P as well as Alt+P, on this page only: the shortcut's parent is hidden on the others.
    auto* pause = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_P), TabSheetSensores);
    // click() on a checkable button flips its state and emits clicked, so the shortcut runs the
    // same handler as the mouse.
    connect(pause, &QShortcut::activated, ButtonSensoresPausar, &QPushButton::click);

    // Parented to the window, so it outlives neither the window nor the chart that shows it as its
    // context menu.
    MenuSensoresExportar = new QMenu(this);
    MenuSensoresExportar->setObjectName("MenuSensoresExportar");
    ActionExportarDados = MenuSensoresExportar->addAction(tr("Exportar dados (CSV)…"));
    ActionExportarDados->setObjectName("ActionExportarDados");
    connect(ActionExportarDados, &QAction::triggered, this,
            reporting([this] { ExportarDadosClick(); }));
    ActionSalvarImagem = MenuSensoresExportar->addAction(tr("Salvar imagem…"));
    ActionSalvarImagem->setObjectName("ActionSalvarImagem");
    connect(ActionSalvarImagem, &QAction::triggered, this,
            reporting([this] { SalvarImagemClick(); }));
    MenuSensoresExportar->addSeparator();
    ActionAbrirGravacao = MenuSensoresExportar->addAction(tr("Abrir gravação…"));
    ActionAbrirGravacao->setObjectName("ActionAbrirGravacao");
    connect(ActionAbrirGravacao, &QAction::triggered, this,
            reporting([this] { AbrirGravacaoClick(); }));
    ActionPerfilSensores = MenuSensoresExportar->addAction(tr("Perfil dos sensores…"));
    ActionPerfilSensores->setObjectName("ActionPerfilSensores");
    connect(ActionPerfilSensores, &QAction::triggered, this,
            reporting([this] { PerfilSensoresClick(); }));
    AboutBox::addEntry(MenuSensoresExportar, this);
    buildRecording();  // between the two, as they stand
    ButtonSensoresExportar = placed(new QPushButton(tr("&Exportar…"), legend),
                                    "ButtonSensoresExportar", 8, 296, 100, 24);
    // With the menu set, pressing the button opens the menu instead of running a handler of its
    // own.
    ButtonSensoresExportar->setMenu(MenuSensoresExportar);
    // Must run before the font loop below, which reads ButtonSensoresMarcar. ButtonSensoresGravar
    // must likewise exist by then, which buildRecording above ensures.
    buildMarking();
    CheckBoxSensoresFaixas =
        placed(new QCheckBox(tr("Faixas"), legend), "CheckBoxSensoresFaixas", 8, 322, 100, 17);
    // toggled fires on any change of state, including one made by the program, so the chart's
    // lanes always follow the box.
    connect(CheckBoxSensoresFaixas, &QCheckBox::toggled, ChartSensores,
            dropping([this](bool on) { ChartSensores->setLanes(on); }));
    for (QWidget* w :
         {static_cast<QWidget*>(ButtonSensoresPausar),
          static_cast<QWidget*>(ButtonSensoresExportar),
          static_cast<QWidget*>(ButtonSensoresGravar), static_cast<QWidget*>(ButtonSensoresMarcar),
          static_cast<QWidget*>(CheckBoxSensoresFaixas)})
        w->setFont(panelFont(13, false));

    // What the axes read, in a menu beside the width: sample numbers and readings at first.
    auto* axes = placed(new QToolButton(legend), "ButtonSensoresEixos", 70, 216, 40, 22);
    axes->setText(tr("Eixos"));
    axes->setFont(panelFont(11, false));
    // InstantPopup opens the menu on any press; the button has no action of its own.
    axes->setPopupMode(QToolButton::InstantPopup);
    axes->setMenu(new QMenu(axes));
    addAxisChoosers(axes->menu(), new ChartAxes(ChartSensores));

    ChartSensores->setContextMenuPolicy(Qt::CustomContextMenu);
    // On each right-click, Marking first adds its note entry to the shared menu, then the
    // measuring cursors show that menu at the point clicked. marking_ must exist when the chart is
    // right-clicked.
    connect(ChartSensores, &QWidget::customContextMenuRequested, this, dropping([this](QPoint at) {
                marking_->offerNoteEdit(MenuSensoresExportar, at);  // under the cursors' entries
                ChartSensores->findChild<MeasureCursors*>()->popup(MenuSensoresExportar, at);
            }));
}

void TFormMain::buildRecording() {
    QWidget* legend = PanelSensoresLegenda;
    ButtonSensoresGravar =
        placed(new QPushButton(tr("&Gravar"), legend), "ButtonSensoresGravar", 8, 270, 100, 24);
    ButtonSensoresGravar->setCheckable(true);
    connect(ButtonSensoresGravar, &QPushButton::clicked, this,
            reporting([this] { ButtonSensoresGravarClick(); }));
    // Ctrl+G as well as Alt+G, on this page only, as the pause's keys.
    auto* record = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_G), TabSheetSensores);
    connect(record, &QShortcut::activated, ButtonSensoresGravar, &QPushButton::click);
    // On the Modo label's row, to the right of it (8 + 48 = 56).
    LabelSensoresGravando = placed(new QLabel(legend), "LabelSensoresGravando", 58, 144, 52, 16);
    LabelSensoresGravando->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    ReadableColors::setText(LabelSensoresGravando, QPalette::WindowText, clRed);
    // Hidden at start.
    LabelSensoresGravando->hide();
}

void TFormMain::buildMarking() {
    // In the free corner beside the page control's tabs: the legend panel has no
    // room left below its buttons, and no control moves. Marking shows it with
    // the sensor page only.
    ButtonSensoresMarcar = new QPushButton(tr("&Marcar"), PageControlDemo);
    ButtonSensoresMarcar->setObjectName("ButtonSensoresMarcar");
    // The tab widget takes the button as its top-right corner widget and owns it.
    PageControlDemo->setCornerWidget(ButtonSensoresMarcar, Qt::TopRightCorner);
}

void TFormMain::buildInputsOutputsPage() {
    TabSheetEntradasSaidas = addPage("TabSheetEntradasSaidas", tr("Entradas e Saídas"));
    // The groups keep their places within a block as wide as the page at the
    // laid-out size; a wider page centres the block, and it stays at the top.
    auto* block = new QWidget(TabSheetEntradasSaidas);
    auto* layout = new QVBoxLayout(TabSheetEntradasSaidas);
    layout->setContentsMargins(0, 0, 0, 0);
    // Added without stretch and aligned, so the block keeps its fixed size: centred across a wider
    // page and held at the top.
    layout->addWidget(block, 0, Qt::AlignHCenter | Qt::AlignTop);

    GroupBoxSaidaDigitalI = new QGroupBox(tr("Saída Digital I"), block);
    GroupBoxSaidaDigitalI->setObjectName("GroupBoxSaidaDigitalI");
    GroupBoxSaidaDigitalI->setGeometry(0, 8, 177, 65);
    GroupBoxEntradaDigitalI = new QGroupBox(tr("Entrada Digital I"), block);
    GroupBoxEntradaDigitalI->setObjectName("GroupBoxEntradaDigitalI");
    GroupBoxEntradaDigitalI->setGeometry(184, 8, 177, 65);

    for (int i = 0; i < kDigitalLines; ++i) {
        auto* output = new LampPanel(QString::number(i), GroupBoxSaidaDigitalI);
        output->setObjectName(QString("PanelSaidaDigitalILed%1").arg(i));
        output->setGeometry(6 + 21 * i, 24, 17, 30);
        output->setSwitchable(true);
        output->setAccessibleName(tr("Saída digital %1").arg(i));
        // The lamp itself is captured and passed as the sender, so one handler serves every output
        // line.
        connect(output, &LampPanel::clicked, this,
                dropping([this, output] { PanelSaidaDigitalILed0Click(output); }));
        PanelSaidaDigitalILed[i] = output;

        auto* input = new LampPanel(QString::number(i), GroupBoxEntradaDigitalI);
        input->setObjectName(QString("PanelEntradaDigitalILed%1").arg(i));
        // Same place as the output lamp, but in the input group, not switchable and with no
        // handler: it only shows a state.
        input->setGeometry(6 + 21 * i, 24, 17, 30);
        input->setAccessibleName(tr("Entrada digital %1").arg(i));
        PanelEntradaDigitalILed[i] = input;
    }

    QWidget* previous = nullptr;
    for (int n = 0; n < kServos; ++n) {
        auto* group = new ServoGroup(kServoLayouts[n], block);
        // valueChanged fires on setValue from the program as well as on the user's moves, unlike
        // the buttons' clicked.
        connect(group->position(), &QScrollBar::valueChanged, this,
                dropping([this, n] { ScrollBarServoPosicaoChange(n); }));
        connect(group->antiClockwise(), &QPushButton::clicked, this,
                dropping([this, n] { ButtonServoAntiHorarioClick(n); }));
        connect(group->clockwise(), &QPushButton::clicked, this,
                dropping([this, n] { ButtonServoHorarioClick(n); }));
        connect(group->toggle(), &QToolButton::clicked, this,
                dropping([this, n] { SpeedButtonServoLigarClick(n); }));
        // Chains the tab order so that Tab goes from one group's toggle to the next group's
        // position, group by group.
        if (previous) setTabOrder(previous, group->position());
        previous = group->toggle();
        GroupBoxServo[n] = group;
    }
    const QSize extent = childrenExtent(block);
    // The height is fixed at the extent, so the page cannot shrink below its groups. The width is
    // at least kPageWidth: groups reaching 729 still give a 732-wide block.
    block->setFixedSize(std::max(kPageWidth, extent.width()), extent.height());
    // Runs after the block has its size, with the page's layout to add to.
    buildInputsOutputsReadouts(block, layout);
}
