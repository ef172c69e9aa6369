#include "Main.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QToolTip>
#include <algorithm>
#include <cerrno>
#include <stdexcept>

#include "AccessHint.h"
#include "ChartExport.h"
#include "Colors.h"
#include "Guarded.h"
#include "LampPanel.h"
#include "LedShape.h"
#include "OpenFileChooser.h"
#include "PaletteColor.h"
#include "PortEntries.h"
#include "ReadingsRecording.h"
#include "RecordingWindow.h"
#include "SaveFileChooser.h"
#include "SensorChannels.h"
#include "SensorChart.h"
#include "ServoGroup.h"

namespace {

constexpr std::uint8_t kDigitalPort = 0;

}  // namespace

TFormMain::TFormMain(KitFactory makeKit, QStringList extraPorts)
    : makeKit_(std::move(makeKit)), extraPorts_(std::move(extraPorts)) {
    buildWindow();
    auto armTimer = [this](const char* name, int intervalMs, void (TFormMain::*handler)()) {
        auto* timer = new QTimer(this);
        timer->setObjectName(name);
        connect(timer, &QTimer::timeout, this, dropping([this, handler] { (this->*handler)(); }));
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
    // A recording is finished as "Parar gravação" finishes it, without a question.
    reportFailures([this] { stopRecording(); });
    reportFailures([this] { FormDestroy(); });
}

// ---- Start-up, port selection and the connection check

TKit& TFormMain::kit() {
    if (!Kit) throw std::logic_error("the window has no kit");
    return *Kit;
}

void TFormMain::FormCreate() {
    Kit = makeKit_();
    std::vector<PortDescription> ports;
    auto addEntries = [this, &ports] {
        QStringList names;
        for (const auto& port : ports) names.append(QString::fromStdString(port.path));
        showPorts(names + extraPorts_, ports);
        ComboBoxSerial->setCurrentIndex(-1);  // the combo box would pick its first entry itself
    };
    try {
        kit().DescribePorts(ports);
    } catch (...) {
        addEntries();  // what was listed before the failure is offered all the same
        throw;
    }
    addEntries();
    if (!ports.empty()) takeFirstPort();
    ClearDigitalMasks();
}

void TFormMain::takeFirstPort() {
    ComboBoxSerial->setCurrentIndex(0);
    try {
        connectTo(ComboBoxSerial->currentPort().toStdString());
    } catch (...) {
        // The port may be missing or busy; the link lamp tells the user.
    }
}

void TFormMain::FormDestroy() {
    if (Kit) Kit->Disconnect();
}

void TFormMain::ComboBoxSerialChange() {
    portToReopen_.clear();  // the user's pick ends any wait for the old port
    kit().Disconnect();
    AccessHint::guide(ComboBoxSerial->currentPort(),
                      [this] { connectTo(ComboBoxSerial->currentPort().toStdString()); });
}

void TFormMain::connectTo(const std::string& port) {
    try {
        kit().Connect(port);
    } catch (const std::exception& e) {
        // Another program holds the port: the checks open it again once it lets go.
        if (const auto* serial = dynamic_cast<const ESerialError*>(&e);
            serial && serial->code() == EBUSY) {
            portToReopen_ = port;
            vanishedDevice_ = {};  // the device is there, only held
        }
        showConnectionFailure(port, e);
        throw;
    }
    ShapeLED->setToolTip({});
    LabelConnected->setToolTip({});
}

void TFormMain::showConnectionFailure(const std::string& port, const std::exception& failure) {
    const QString name = QString::fromStdString(port);
    QString hint = tr("Última falha de conexão com %1:\n%2").arg(name, failure.what());
    hint += AccessHint::forFailure(failure, name);
    ShapeLED->setToolTip(hint);
    LabelConnected->setToolTip(hint);
}

void TFormMain::TimerCheckTimer() {
    // Once a second the ports are listed again, so that a board plugged in later
    // is offered; not while the user has the list open in front of them.
    if (++checksSinceListing_ >= kChecksPerListing) {
        checksSinceListing_ = 0;
        if (!ComboBoxSerial->isPoppedUp()) dropFailures([this] { listPortsAgain(); });
    }
    reopenWaitingPort();
    const bool up = kit().IsConnected();
    ShapeLED->setFill(up ? clLime : clGreen);
    LabelConnected->setText(up ? tr("Conectado") : tr("Desconectado"));
    LabelConnected->adjustSize();
    setPaletteColor(LabelConnected, QPalette::WindowText, up ? clGreen : clRed);
    if (up && PageControlDemo->currentIndex() == kPageInputsOutputs) ExchangeDigitalIO();
}

void TFormMain::listPortsAgain() {
    std::vector<PortDescription> listed;
    kit().DescribePorts(listed);  // a failure leaves the entries as they are
    std::vector<std::string> names;
    for (const auto& port : listed) names.push_back(port.path);
    const QStringList current = ComboBoxSerial->ports();
    const PortEntries next =
        relistedPorts(names, extraPorts_, current, ComboBoxSerial->currentIndex());
    const bool appeared =
        std::any_of(next.entries.begin(), next.entries.end(),
                    [&current](const QString& e) { return !current.contains(e); });
    showPorts(next.entries, listed);
    ComboBoxSerial->setCurrentIndex(next.selected);
    // Nothing chosen yet, and a port has come: the first is taken as start-up
    // takes it. The extra entries were there from the start, so never this way.
    if (next.selected < 0 && appeared) takeFirstPort();
}

void TFormMain::reopenWaitingPort() {
    // The selector keeps the name of the port whose device went away, or that
    // another program held; each check opens it again until it is back or free,
    // or finds the device under another name.
    if (kit().PortVanished()) {
        portToReopen_ = ComboBoxSerial->currentPort().toStdString();
        const auto known = described_.find(portToReopen_);
        vanishedDevice_ = known != described_.end() ? known->second : PortDescription{};
        // What is plugged in now tells whether the device is back under its name.
        if (!ComboBoxSerial->isPoppedUp()) dropFailures([this] { listPortsAgain(); });
    }
    if (portToReopen_.empty()) return;
    if (!nameTakenByAnotherDevice()) {
        try {
            connectTo(portToReopen_);
            portToReopen_.clear();
            return;
        } catch (...) {
            // Still gone; the next check tries again, or finds it under another name.
        }
    }
    if (followRenamedDevice()) portToReopen_.clear();
}

bool TFormMain::nameTakenByAnotherDevice() const {
    const auto now = described_.find(portToReopen_);
    return now != described_.end() && !now->second.location.empty() &&
           !vanishedDevice_.location.empty() && !sameDevice(vanishedDevice_, now->second);
}

bool TFormMain::followRenamedDevice() {
    const QStringList ports = ComboBoxSerial->ports();
    for (int i = 0; i < ports.size(); ++i) {
        const std::string port = ports[i].toStdString();
        const auto known = described_.find(port);
        if (port == portToReopen_ || known == described_.end() ||
            !sameDevice(vanishedDevice_, known->second))
            continue;
        try {
            connectTo(port);
        } catch (...) {
            continue;  // not ready yet, or held by another program; tried at the next check
        }
        ComboBoxSerial->setCurrentIndex(i);
        return true;
    }
    return false;
}

void TFormMain::showPorts(const QStringList& entries, const std::vector<PortDescription>& listed) {
    std::map<std::string, PortDescription> described;
    for (const QString& entry : entries) {
        if (extraPorts_.contains(entry)) continue;
        const std::string path = entry.toStdString();
        const auto now = std::find_if(listed.begin(), listed.end(),
                                      [&path](const PortDescription& d) { return d.path == path; });
        const auto before = described_.find(path);
        if (now != listed.end())
            described[path] = *now;
        else if (before != described_.end())
            described[path] = before->second;
    }
    described_ = std::move(described);
    QStringList texts, tips;
    for (const QString& entry : entries) {
        const auto known = described_.find(entry.toStdString());
        texts.append(known == described_.end() ? entry : portEntryText(known->second));
        tips.append(known == described_.end() ? QString() : portEntryToolTip(known->second));
    }
    QStringList shownTips;
    for (int i = 0; i < ComboBoxSerial->count(); ++i)
        shownTips.append(ComboBoxSerial->itemData(i, Qt::ToolTipRole).toString());
    // Unchanged entries stay, so that the selection is not lost for a moment.
    if (ComboBoxSerial->ports() == entries && ComboBoxSerial->entries() == texts &&
        shownTips == tips)
        return;
    ComboBoxSerial->clear();
    for (int i = 0; i < entries.size(); ++i) ComboBoxSerial->addPort(entries[i], texts[i], tips[i]);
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
    try {
        for (std::size_t i = 0; i < values.size(); ++i) {
            const int channel = static_cast<int>(i);
            ChartSensores->appendValue(channel, plottedValue(channel, values[i]));
            // The axis follows series 0, which has its point first: the later values of
            // the poll would set the same range again.
            if (i == 0) updateBottomAxis();
        }
    } catch (...) {
        recordPoll();  // what the poll appended before its failure is recorded too
        throw;
    }
    recordPoll();
}

void TFormMain::recordPoll() {
    if (!recording_) return;
    recording_->append(ChartSensores->record());
    if (const auto failure = recording_->failure()) {
        // The chart and the polls go on; the file keeps what was written.
        recording_.reset();
        showRecordingState();
        showErrorBox(*failure);
        return;
    }
    LabelSensoresGravando->setText(QString::fromUtf8("\u25CF %1").arg(recording_->rows()));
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

void TFormMain::ButtonSensoresPausarClick() {
    const bool paused = ButtonSensoresPausar->isChecked();
    ChartSensores->setPaused(paused);
    // Alt+P stays the key in both states, "Continuar" having no P of its own
    // (nor "Resume").
    ButtonSensoresPausar->setText(paused ? tr("Continuar") : tr("&Pausar"));
    if (paused) ButtonSensoresPausar->setShortcut(QKeySequence(Qt::ALT | Qt::Key_P));
}

void TFormMain::ExportarDadosClick() {
    showSaved(exportReadings(*ChartSensores));
}

void TFormMain::SalvarImagemClick() {
    QStringList names;
    for (const QCheckBox* box : CheckBoxSensor) names << box->text();
    showSaved(saveChartImage(*ChartSensores, names));
}

void TFormMain::showSaved(const QString& path) {
    if (path.isEmpty()) return;
    // No box to close: the path shows for a moment at the button, and stays its tooltip.
    const QString text = tr("Salvo em %1").arg(QDir::toNativeSeparators(path));
    ButtonSensoresExportar->setToolTip(text);
    QToolTip::showText(
        ButtonSensoresExportar->mapToGlobal(QPoint(0, ButtonSensoresExportar->height())), text,
        ButtonSensoresExportar, {}, kSavedNoticeMs);
}

void TFormMain::ButtonSensoresGravarClick() {
    if (!ButtonSensoresGravar->isChecked()) {
        stopRecording();
        return;
    }
    const QString stamp = QDateTime::currentDateTime().toString("yyyy-MM-dd_HH-mm-ss");
    const QString path = chooseSaveFile(this, {tr("Gravar leituras"), tr("Dados CSV (*.csv)"),
                                               "csv", "leituras-" + stamp + ".csv"});
    try {
        // The recording starts with the next poll; the rows before it are the export's.
        if (!path.isEmpty())
            recording_ = std::make_unique<ReadingsRecording>(path, ChartSensores->record());
    } catch (...) {
        showRecordingState();
        throw;
    }
    showRecordingState();
}

void TFormMain::stopRecording() {
    if (!recording_) return;
    const std::unique_ptr<ReadingsRecording> recording = std::move(recording_);
    showRecordingState();
    recording->finish();
}

void TFormMain::showRecordingState() {
    const bool on = recording_ != nullptr;
    ButtonSensoresGravar->setChecked(on);
    ButtonSensoresGravar->setText(on ? tr("Parar &gravação") : tr("&Gravar"));
    LabelSensoresGravando->setVisible(on);
    if (on) LabelSensoresGravando->setText(QString::fromUtf8("\u25CF 0"));
}

void TFormMain::AbrirGravacaoClick() {
    const QString path =
        chooseOpenFile(this, tr("Abrir gravação"), tr("Dados CSV (*.csv);;Todos os arquivos (*)"));
    if (!path.isEmpty()) RecordingWindow::open(path, this);
}

// ---- Digital inputs and outputs

void TFormMain::ClearDigitalMasks() {
    DigitalOutputs = 0;
    DigitalInputs = 0;
}

void TFormMain::ShowDigitalOutputs() {
    for (int i = 0; i < kDigitalLines; ++i)
        PanelSaidaDigitalILed[i]->setLit(DigitalOutputs & (1 << i));
}

void TFormMain::ShowDigitalInputs() {
    for (int i = 0; i < kDigitalLines; ++i)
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
    // The channel comes from the sender's name, not from the lamp the connection
    // was made for: one handler serves the eight lamps, and a sender that is none
    // of them toggles channel 0. Keep it so.
    int channel = 0;
    const QString name = sender ? sender->objectName() : QString();
    for (int i = 0; i < kDigitalLines; ++i) {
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
    // A failure is dropped by the handler's guard, with no retry: the next move or
    // toggle sends again.
    const ServoGroup* group = GroupBoxServo[servo];
    if (group->toggle()->isChecked())
        kit().SetServo(static_cast<std::uint8_t>(servo),
                       static_cast<std::uint8_t>(group->position()->value()));
}

void TFormMain::ButtonServoAntiHorarioClick(int servo) {
    GroupBoxServo[servo]->position()->setValue(ServoGroup::kMinimum);
}

void TFormMain::ButtonServoHorarioClick(int servo) {
    GroupBoxServo[servo]->position()->setValue(ServoGroup::kMaximum);
}

void TFormMain::SpeedButtonServoLigarClick(int servo) {
    // A failure is dropped by the handler's guard; the toggle keeps what the user
    // did, as when the kit is absent.
    ServoGroup* group = GroupBoxServo[servo];
    const bool on = group->toggle()->isChecked();
    group->showSwitchedOn(on);
    const auto index = static_cast<std::uint8_t>(servo);
    if (on)
        kit().SetServo(index, static_cast<std::uint8_t>(group->position()->value()));
    else
        kit().ServoOff(index);
}
