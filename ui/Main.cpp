#include "Main.h"

#include <QCheckBox>
#include <QTabWidget>
#include <QTimer>
#include <stdexcept>

#include "Guarded.h"
#include "LiveReadouts.h"
#include "Marking.h"
#include "PortLink.h"
#include "PresentationView.h"
#include "SensorPage.h"

static_assert(TFormMain::kChecksPerListing * TFormMain::kCheckIntervalMs == 1000,
              "the ports are listed once a second");

TFormMain::TFormMain(KitFactory makeKit, QStringList extraPorts) : makeKit_(std::move(makeKit)) {
    buildWindow();
    const auto kitOfWindow = [this]() -> TKit& { return kit(); };
    link_ = std::make_unique<PortLink>(PortLink::Controls{ComboBoxSerial, ShapeLED, LabelConnected},
                                       kitOfWindow, std::move(extraPorts));
    sensors_ = std::make_unique<SensorPage>(
        SensorPage::Controls{ChartSensores, CheckBoxSensor, RadioButtonSensorContinuo,
                             UpDownSensoresJanela, EditSensoresJanela, ButtonSensoresPausar,
                             ButtonSensoresExportar, this,
                             Recorder::Controls{ButtonSensoresGravar, LabelSensoresGravando, this}},
        kitOfWindow);
    marking_ = std::make_unique<Marking>(
        Marking::Controls{ChartSensores, ButtonSensoresMarcar, TabSheetSensores, PageControlDemo,
                          kPageSensors},
        sensors_->recorder());
    digital_ =
        std::make_unique<DigitalLines>(PanelSaidaDigitalILed, PanelEntradaDigitalILed, kitOfWindow);
    servos_ = std::make_unique<ServoControls>(GroupBoxServo, kitOfWindow);
    makeReadouts();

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
    reportFailures([this] { sensors_->recorder().stop(); });
    reportFailures([this] { FormDestroy(); });
}

TKit& TFormMain::kit() {
    if (!Kit) throw std::logic_error("the window has no kit");
    return *Kit;
}

std::uint8_t TFormMain::digitalInputs() const {
    return digital_->DigitalInputs;
}

std::uint8_t TFormMain::digitalOutputs() const {
    return digital_->DigitalOutputs;
}

// ---- Start-up, port selection and the connection check

void TFormMain::FormCreate() {
    Kit = makeKit_();
    link_->start();
    digital_->ClearDigitalMasks();
}

void TFormMain::FormDestroy() {
    if (Kit) Kit->Disconnect();
}

void TFormMain::ComboBoxSerialChange() {
    link_->pick();
}

void TFormMain::TimerCheckTimer() {
    const bool up = link_->check();
    if (up && PageControlDemo->currentIndex() == kPageInputsOutputs) digital_->ExchangeDigitalIO();
}

// ---- Sensor chart

void TFormMain::TimerSensoresTimer() {
    const int page = PageControlDemo->currentIndex();
    const bool readoutsPoll = page == kPageInputsOutputs && readouts_->pollsOnInputsOutputsPage();
    if (!sensors_->pollsOnTick(page == kPageSensors || readoutsPoll)) return;
    try {
        UpdateSensorChart();
    } catch (...) {
        // A missing kit just stops the chart; the link lamp tells the user.
    }
}

void TFormMain::UpdateSensorChart() {
    // The readouts show what the poll appended, also when it ended by a failure.
    try {
        sensors_->poll();
    } catch (...) {
        readouts_->refresh();
        throw;
    }
    readouts_->refresh();
}

void TFormMain::CheckBoxSensorClick(int channel) {
    sensors_->channelClicked(channel);
}

void TFormMain::UpDownSensoresJanelaClick(UpDown::Button) {
    sensors_->widthClicked();
}

void TFormMain::ButtonSensoresPausarClick() {
    sensors_->pauseClicked();
}

void TFormMain::ExportarDadosClick() {
    sensors_->exportReadings();
}

void TFormMain::SalvarImagemClick() {
    sensors_->saveImage();
}

void TFormMain::ButtonSensoresGravarClick() {
    sensors_->recordClicked();
}

void TFormMain::AbrirGravacaoClick() {
    sensors_->openRecording();
}

void TFormMain::PerfilSensoresClick() {
    sensors_->editProfile();
}

void TFormMain::openProfile(const QString& path) {
    sensors_->openProfile(path);
}

// ---- Digital inputs and outputs, and the servos

void TFormMain::PanelSaidaDigitalILed0Click(QObject* sender) {
    digital_->toggleOutput(sender);
}

void TFormMain::ScrollBarServoPosicaoChange(int servo) {
    servos_->positionChanged(servo);
}

void TFormMain::ButtonServoAntiHorarioClick(int servo) {
    servos_->toAntiClockwiseEnd(servo);
}

void TFormMain::ButtonServoHorarioClick(int servo) {
    servos_->toClockwiseEnd(servo);
}

void TFormMain::SpeedButtonServoLigarClick(int servo) {
    servos_->toggled(servo);
}
