#include "Main.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <stdexcept>

#include "Assets.h"
#include "Colors.h"
#include "ErrorBox.h"
#include "Fonts.h"
#include "LampPanel.h"
#include "LedShape.h"
#include "PortEntries.h"
#include "SensorChart.h"
#include "ServoGroup.h"

namespace {

constexpr std::uint8_t kDigitalPort = 0;
constexpr int kClientWidth = 740;
constexpr int kClientHeight = 396;
constexpr int kStripHeight = 33;

const char* const kLegendLines[] = {
    "\tLegenda",
    "",
    "1 - Conector para Cabo Serial",
    "2 - Conector para Fonte",
    "3 - LED Ligado/Desligado",
    "4 - Saída/Entrada de Alimentação",
    "5 - Saídas Digitais",
    "6 - Entradas Digitais",
    "7 - Conector para Servo Motores",
    "8 - Conector para Sensores",
};

const char* const kSensorCaptions[TFormMain::kChannels] = {
    "00 - Anlógico", "01 - Anlógico", "02 - Anlógico", "03 - Digital",
    "04 - Anlógico", "05 - Anlógico", "06 - Anlógico", "07 - Digital",
};

const ServoSpec kServoSpecs[TFormMain::kServos] = {
    {"I", 0, 80, 241},   {"II", 248, 80, 241}, {"III", 496, 80, 233},
    {"IV", 0, 192, 241}, {"V", 248, 192, 241}, {"VI", 496, 192, 233},
};

// Runs a handler at an event boundary, dropping whatever it raises.
template <typename F>
void dropFailures(F&& handler) {
    try {
        handler();
    } catch (...) {
    }
}

// Runs a handler at an event boundary, handing what it raises to the error box.
template <typename F>
void reportFailures(F&& handler) {
    try {
        handler();
    } catch (...) {
        showCurrentException();
    }
}

// A label that shows a picture at its own size from the top-left corner and is cut
// at the control's edges, never scaled.
QLabel* pictureLabel(const char* name, const QPixmap& picture, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setPixmap(picture);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    return label;
}

// Names a control and puts it at its place in its parent.
template <typename W>
W* placed(W* widget, const char* name, int left, int top, int width, int height) {
    widget->setObjectName(name);
    widget->setGeometry(left, top, width, height);
    return widget;
}

void setTextColor(QWidget* widget, QPalette::ColorRole role, const QColor& color) {
    QPalette p = widget->palette();
    p.setColor(role, color);
    widget->setPalette(p);
}

}  // namespace

TFormMain::TFormMain(KitFactory makeKit, QStringList extraPorts)
    : makeKit_(std::move(makeKit)), extraPorts_(std::move(extraPorts)) {
    setObjectName("FormMain");
    setWindowTitle("Programa de Demontração para o Kit Vortana RQT7100");
    setWindowIcon(QIcon(appIcon()));
    setFont(panelFont(11, false));
    move(254, 265);
    resize(kClientWidth, kClientHeight);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    buildStatusStrip();
    layout->addWidget(PanelTop);

    PageControlDemo = new QTabWidget(this);
    PageControlDemo->setObjectName("PageControlDemo");
    PageControlDemo->setFont(panelFont(13, true));
    PageControlDemo->setUsesScrollButtons(false);
    layout->addWidget(PageControlDemo, 1);
    buildIntroductionPage();
    buildKitPage();
    buildSensorPage();
    buildInputsOutputsPage();
    PageControlDemo->setCurrentIndex(kPageIntroduction);
    setTabOrder(ComboBoxSerial, PageControlDemo);

    auto armTimer = [this](const char* name, int intervalMs, void (TFormMain::*handler)()) {
        auto* timer = new QTimer(this);
        timer->setObjectName(name);
        connect(timer, &QTimer::timeout, this,
                [this, handler] { dropFailures([this, handler] { (this->*handler)(); }); });
        timer->setInterval(intervalMs);
        return timer;
    };
    TimerCheck = armTimer("TimerCheck", kCheckIntervalMs, &TFormMain::TimerCheckTimer);
    TimerSensores = armTimer("TimerSensores", kSensorIntervalMs, &TFormMain::TimerSensoresTimer);

    // A failure of the port listing ends FormCreate and is shown before the window opens.
    reportFailures([this] { FormCreate(); });
    // The timers talk to the kit, so they run only once there is one: a kit that
    // could not be made leaves a window that shows its error and polls nothing.
    if (Kit) {
        TimerCheck->start();
        TimerSensores->start();
    }
}

TFormMain::~TFormMain() {
    reportFailures([this] { FormDestroy(); });
}

void TFormMain::buildStatusStrip() {
    PanelTop = new QFrame(this);
    PanelTop->setObjectName("PanelTop");
    PanelTop->setFrameStyle(QFrame::Panel | QFrame::Raised);
    PanelTop->setLineWidth(1);
    PanelTop->setFixedHeight(kStripHeight);

    ComboBoxSerial = new PortSelector(PanelTop);
    ComboBoxSerial->setBeforePopup([this] { dropFailures([this] { ListPortsAgain(); }); });
    ComboBoxSerial->setObjectName("ComboBoxSerial");
    ComboBoxSerial->setEditable(false);
    ComboBoxSerial->setGeometry(8, 5, 100, 21);
    // activated() comes from the user's choice only, never from setCurrentIndex().
    connect(ComboBoxSerial, &QComboBox::activated, this,
            [this] { reportFailures([this] { ComboBoxSerialChange(); }); });

    ShapeLED = new LedShape(PanelTop);
    ShapeLED->setObjectName("ShapeLED");
    ShapeLED->setGeometry(112, 7, 17, 17);

    LabelConnected = new QLabel("Desconectado", PanelTop);
    LabelConnected->setObjectName("LabelConnected");
    LabelConnected->setFont(panelFont(13, true));
    LabelConnected->move(136, 8);
    setTextColor(LabelConnected, QPalette::WindowText, clRed);
    LabelConnected->adjustSize();
}

QWidget* TFormMain::addPage(const char* name, const QString& caption) {
    auto* page = new QWidget;
    page->setObjectName(name);
    PageControlDemo->addTab(page, caption);
    return page;
}

void TFormMain::buildIntroductionPage() {
    TabSheetIntroducao = addPage("TabSheetIntroducao", "Mecatrônica e Robótica");
    auto* layout = new QVBoxLayout(TabSheetIntroducao);
    layout->setContentsMargins(0, 0, 0, 0);
    ImageIntro = pictureLabel("ImageIntro", introPicture(), TabSheetIntroducao);
    layout->addWidget(ImageIntro);
}

void TFormMain::buildKitPage() {
    TabSheetWZN6300 = addPage("TabSheetWZN6300", "RQT7100");
    auto* layout = new QGridLayout(TabSheetWZN6300);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    ImageIntroducao = pictureLabel("ImageIntroducao", boardPicture(), TabSheetWZN6300);
    ImageIntroducao->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Ignored);
    ImageIntroducao->setFixedWidth(489);
    layout->addWidget(ImageIntroducao, 0, 0);

    MemoLegenda = new QPlainTextEdit(TabSheetWZN6300);
    MemoLegenda->setObjectName("MemoLegenda");
    QStringList lines;
    for (const char* line : kLegendLines) lines << QString::fromUtf8(line);
    MemoLegenda->setPlainText(lines.join('\n'));
    MemoLegenda->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    MemoLegenda->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    MemoLegenda->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    MemoLegenda->setFrameStyle(QFrame::Box | QFrame::Plain);
    MemoLegenda->setLineWidth(1);
    MemoLegenda->setTabStopDistance(4 * MemoLegenda->fontMetrics().horizontalAdvance(' ') * 2);
    setTextColor(MemoLegenda, QPalette::Base, clCream);
    layout->addWidget(MemoLegenda, 0, 1);

    LabelDescricao = new QLabel("Descrição: Kit Vortana RQT7100.", TabSheetWZN6300);
    LabelDescricao->setObjectName("LabelDescricao");
    LabelDescricao->setFont(panelFont(11, true));
    LabelDescricao->setFixedHeight(13);
    layout->addWidget(LabelDescricao, 1, 0, 1, 2);
}

void TFormMain::buildSensorPage() {
    TabSheetSensores = addPage("TabSheetSensores", "Sensores");
    auto* layout = new QHBoxLayout(TabSheetSensores);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    ChartSensores = new SensorChart(TabSheetSensores);
    ChartSensores->setObjectName("ChartSensores");
    layout->addWidget(ChartSensores, 1);

    PanelSensoresLegenda = new QFrame(TabSheetSensores);
    PanelSensoresLegenda->setObjectName("PanelSensoresLegenda");
    PanelSensoresLegenda->setFixedWidth(116);
    PanelSensoresLegenda->setFrameStyle(QFrame::Panel | QFrame::Raised);
    layout->addWidget(PanelSensoresLegenda);

    for (int n = 0; n < kChannels; ++n) {
        auto* square = new QFrame(PanelSensoresLegenda);
        square->setObjectName(QString("PanelSensor%1").arg(n));
        square->setGeometry(5, 9 + 16 * n, 15, 15);
        square->setFrameStyle(QFrame::Box | QFrame::Plain);
        square->setAutoFillBackground(true);
        setTextColor(square, QPalette::Window, SensorChart::seriesColor(n));
        PanelSensor[n] = square;

        auto* box = new QCheckBox(QString::fromUtf8(kSensorCaptions[n]), PanelSensoresLegenda);
        box->setObjectName(QString("CheckBoxSensor%1").arg(n));
        box->setGeometry(24, 8 + 16 * n, 90, 17);
        box->setFont(panelFont(11, false));
        box->setChecked(true);
        connect(box, &QCheckBox::clicked, this,
                [this, n] { dropFailures([this, n] { CheckBoxSensorClick(n); }); });
        CheckBoxSensor[n] = box;
    }

    QWidget* legend = PanelSensoresLegenda;
    LabelSensoresModo = placed(new QLabel("Modo:", legend), "LabelSensoresModo", 8, 144, 44, 16);
    RadioButtonSensorJanela =
        placed(new QRadioButton("Janela", legend), "RadioButtonSensorJanela", 8, 160, 80, 17);
    RadioButtonSensorContinuo =
        placed(new QRadioButton("Contínuo", legend), "RadioButtonSensorContinuo", 8, 176, 80, 17);
    RadioButtonSensorJanela->setChecked(true);
    LabelSensoresJanela =
        placed(new QLabel("Janela:", legend), "LabelSensoresJanela", 8, 200, 52, 16);
    EditSensoresJanela = placed(new QLineEdit("100", legend), "EditSensoresJanela", 8, 216, 41, 22);
    EditSensoresJanela->setEnabled(false);
    for (QWidget* w : {static_cast<QWidget*>(RadioButtonSensorJanela),
                       static_cast<QWidget*>(RadioButtonSensorContinuo),
                       static_cast<QWidget*>(EditSensoresJanela)})
        w->setFont(panelFont(13, false));
    UpDownSensoresJanela =
        placed(new UpDown(25, 2500, 25, 100, legend), "UpDownSensoresJanela", 49, 216, 17, 22);
    connect(UpDownSensoresJanela, &UpDown::clicked, this, [this](UpDown::Button button) {
        dropFailures([this, button] { UpDownSensoresJanelaClick(button); });
    });
}

void TFormMain::buildInputsOutputsPage() {
    TabSheetEntradasSaidas = addPage("TabSheetEntradasSaidas", "Entradas e Saídas");

    GroupBoxSaidaDigitalI = new QGroupBox("Saída Digital I", TabSheetEntradasSaidas);
    GroupBoxSaidaDigitalI->setObjectName("GroupBoxSaidaDigitalI");
    GroupBoxSaidaDigitalI->setGeometry(0, 8, 177, 65);
    GroupBoxEntradaDigitalI = new QGroupBox("Entrada Digital I", TabSheetEntradasSaidas);
    GroupBoxEntradaDigitalI->setObjectName("GroupBoxEntradaDigitalI");
    GroupBoxEntradaDigitalI->setGeometry(184, 8, 177, 65);

    for (int i = 0; i < kChannels; ++i) {
        auto* output = new LampPanel(QString::number(i), GroupBoxSaidaDigitalI);
        output->setObjectName(QString("PanelSaidaDigitalILed%1").arg(i));
        output->setGeometry(6 + 21 * i, 24, 17, 30);
        connect(output, &LampPanel::clicked, this, [this, output] {
            dropFailures([this, output] { PanelSaidaDigitalILed0Click(output); });
        });
        PanelSaidaDigitalILed[i] = output;

        auto* input = new LampPanel(QString::number(i), GroupBoxEntradaDigitalI);
        input->setObjectName(QString("PanelEntradaDigitalILed%1").arg(i));
        input->setGeometry(6 + 21 * i, 24, 17, 30);
        PanelEntradaDigitalILed[i] = input;
    }

    QWidget* previous = nullptr;
    for (int n = 0; n < kServos; ++n) {
        auto* group = new ServoGroup(kServoSpecs[n], TabSheetEntradasSaidas);
        connect(group->position(), &QScrollBar::valueChanged, this,
                [this, n] { dropFailures([this, n] { ScrollBarServoPosicaoChange(n); }); });
        connect(group->antiClockwise(), &QPushButton::clicked, this,
                [this, n] { dropFailures([this, n] { ButtonServoAntiHorarioClick(n); }); });
        connect(group->clockwise(), &QPushButton::clicked, this,
                [this, n] { dropFailures([this, n] { ButtonServoHorarioClick(n); }); });
        connect(group->toggle(), &QToolButton::clicked, this,
                [this, n] { dropFailures([this, n] { SpeedButtonServoLigarClick(n); }); });
        if (previous) setTabOrder(previous, group->position());
        previous = group->clockwise();
        GroupBoxServo[n] = group;
    }
}

// ---- Start-up, port selection and the connection check

TKit& TFormMain::kit() {
    if (!Kit) throw std::logic_error("the window has no kit");
    return *Kit;
}

void TFormMain::FormCreate() {
    Kit = makeKit_();
    std::vector<std::string> ports;
    auto addEntries = [this, &ports] {
        for (const auto& port : ports) ComboBoxSerial->addItem(QString::fromStdString(port));
        ComboBoxSerial->addItems(extraPorts_);
        ComboBoxSerial->setCurrentIndex(-1);  // the combo box would pick its first entry itself
    };
    try {
        kit().ListPorts(ports);
    } catch (...) {
        addEntries();  // what was listed before the failure is offered all the same
        throw;
    }
    addEntries();
    if (!ports.empty()) TakeFirstPort();
    ClearDigitalMasks();
}

void TFormMain::TakeFirstPort() {
    ComboBoxSerial->setCurrentIndex(0);
    try {
        kit().Connect(ComboBoxSerial->currentText().toStdString());
    } catch (...) {
        // The port may be missing or busy; the link lamp tells the user.
    }
}

void TFormMain::FormDestroy() {
    if (Kit) Kit->Disconnect();
}

void TFormMain::ComboBoxSerialChange() {
    vanishedPort_.clear();  // the user's pick ends any wait for the old device
    kit().Disconnect();
    kit().Connect(ComboBoxSerial->currentText().toStdString());
}

void TFormMain::TimerCheckTimer() {
    // Once a second the ports are listed again, so that a board plugged in later
    // is offered; not while the user has the list open in front of them.
    if (++checksSinceListing_ >= kChecksPerListing) {
        checksSinceListing_ = 0;
        if (!ComboBoxSerial->isPoppedUp())
            dropFailures([this] { ListPortsAgain(); });
    }
    ReopenVanishedPort();
    const bool up = kit().IsConnected();
    ShapeLED->setFill(up ? clLime : clGreen);
    LabelConnected->setText(up ? "Conectado" : "Desconectado");
    LabelConnected->adjustSize();
    setTextColor(LabelConnected, QPalette::WindowText, up ? clGreen : clRed);
    if (up && PageControlDemo->currentIndex() == kPageInputsOutputs) ExchangeDigitalIO();
}

void TFormMain::ListPortsAgain() {
    std::vector<std::string> listed;
    kit().ListPorts(listed);  // a failure leaves the entries as they are
    const QStringList current = ComboBoxSerial->entries();
    const PortEntries next =
        relistedPorts(listed, extraPorts_, current, ComboBoxSerial->currentIndex());
    const bool appeared = std::any_of(next.entries.begin(), next.entries.end(),
                                      [&current](const QString& e) { return !current.contains(e); });
    if (next.entries != current) {
        ComboBoxSerial->clear();
        ComboBoxSerial->addItems(next.entries);
    }
    ComboBoxSerial->setCurrentIndex(next.selected);
    // Nothing chosen yet, and a port has come: the first is taken as start-up
    // takes it. The extra entries were there from the start, so never this way.
    if (next.selected < 0 && appeared) TakeFirstPort();
}

void TFormMain::ReopenVanishedPort() {
    // The selector keeps the name of the port whose device went away; each check
    // opens it again until the device is back.
    if (kit().PortVanished()) vanishedPort_ = ComboBoxSerial->currentText().toStdString();
    if (vanishedPort_.empty()) return;
    try {
        kit().Connect(vanishedPort_);
        vanishedPort_.clear();
    } catch (...) {
        // Still gone; the next check tries again.
    }
}

// ---- Sensor chart

void TFormMain::TimerSensoresTimer() {
    if (PageControlDemo->currentIndex() != kPageSensors) return;
    try {
        UpdateSensorChart();
    } catch (...) {
        // A missing kit just stops the chart; the link lamp tells the user.
    }
}

void TFormMain::UpdateSensorChart() {
    DynIntegerArray values;
    kit().ReadSensors(values);
    for (std::size_t i = 0; i < values.size(); ++i) {
        // Every fourth channel is digital: 0 and 1 are drawn at 100 and 900.
        const std::int32_t y = (i + 1) % 4 == 0 ? values[i] * 800 + 100 : values[i];
        ChartSensores->appendValue(static_cast<int>(i), y);
        // The axis follows series 0, which has its point first: the later values of
        // the poll would set the same range again.
        if (i == 0) updateBottomAxis();
    }
}

void TFormMain::updateBottomAxis() {
    const double m = ChartSensores->maxX(0);
    if (RadioButtonSensorContinuo->isChecked()) {
        ChartSensores->setBottomMinimum(0);
        ChartSensores->setBottomMaximum(m * 1.1);
    } else {
        const auto w = static_cast<std::int16_t>(UpDownSensoresJanela->position());
        ChartSensores->setBottomMinimum(m - w > 0 ? m - w : 0);
        ChartSensores->setBottomMaximum(m + 10);
    }
}

void TFormMain::CheckBoxSensorClick(int channel) {
    ChartSensores->setShown(channel, CheckBoxSensor[channel]->isChecked());
}

void TFormMain::UpDownSensoresJanelaClick(UpDown::Button) {
    EditSensoresJanela->setText(
        QString::number(static_cast<std::int16_t>(UpDownSensoresJanela->position())));
}

// ---- Digital inputs and outputs

void TFormMain::ClearDigitalMasks() {
    DigitalOutputs = 0;
    DigitalInputs = 0;
}

void TFormMain::ShowDigitalOutputs() {
    for (int i = 0; i < kChannels; ++i) PanelSaidaDigitalILed[i]->setLit(DigitalOutputs & (1 << i));
}

void TFormMain::ShowDigitalInputs() {
    for (int i = 0; i < kChannels; ++i)
        PanelEntradaDigitalILed[i]->setLit(DigitalInputs & (1 << i));
}

void TFormMain::ExchangeDigitalIO() {
    try {
        DigitalInputs = kit().ReadDigitalInputs(kDigitalPort);
        ShowDigitalInputs();
    } catch (...) {
        // The lamps keep the last inputs read; the write goes out all the same.
    }
    try {
        kit().WriteDigitalOutputs(kDigitalPort, DigitalOutputs);
    } catch (...) {
        // The mask is sent again at the next exchange.
    }
}

void TFormMain::PanelSaidaDigitalILed0Click(QObject* sender) {
    int channel = 0;
    const QString name = sender ? sender->objectName() : QString();
    for (int i = 0; i < kChannels; ++i) {
        if (name == QString("PanelSaidaDigitalILed%1").arg(i)) {
            channel = i;
            break;
        }
    }
    DigitalOutputs ^= static_cast<std::uint8_t>(1u << channel);
    ShowDigitalOutputs();
}

// ---- Servos

void TFormMain::ScrollBarServoPosicaoChange(int servo) {
    const ServoGroup* group = GroupBoxServo[servo];
    try {
        if (group->toggle()->isChecked())
            kit().SetServo(static_cast<std::uint8_t>(servo),
                           static_cast<std::uint8_t>(group->position()->value()));
    } catch (...) {
        // No retry: the next move or toggle sends again.
    }
}

void TFormMain::ButtonServoAntiHorarioClick(int servo) {
    GroupBoxServo[servo]->position()->setValue(ServoGroup::kMinimum);
}

void TFormMain::ButtonServoHorarioClick(int servo) {
    GroupBoxServo[servo]->position()->setValue(ServoGroup::kMaximum);
}

void TFormMain::SpeedButtonServoLigarClick(int servo) {
    ServoGroup* group = GroupBoxServo[servo];
    try {
        const bool on = group->toggle()->isChecked();
        group->showSwitchedOn(on);
        const auto index = static_cast<std::uint8_t>(servo);
        if (on)
            kit().SetServo(index, static_cast<std::uint8_t>(group->position()->value()));
        else
            kit().ServoOff(index);
    } catch (...) {
        // The toggle keeps what the user did, as when the kit is absent.
    }
}
