// TFormMain: the panel's one window. A status strip with the port selector and
// the link lamp, and four pages: introduction, the kit, the sensor chart, and
// the digital inputs, outputs and servos.
#pragma once

#include <QStringList>
#include <QWidget>
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "PortSelector.h"
#include "Robotica.h"
#include "SensorChannels.h"
#include "UpDown.h"

class QAction;
class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTimer;
class BevelPanel;
class LampPanel;
class LedShape;
class ChartCursor;
class ReadingsRecording;
class SensorChart;
class ServoGroup;

class TFormMain : public QWidget {
    Q_OBJECT
  public:
    using KitFactory = std::function<std::unique_ptr<TKit>()>;

    static constexpr int kPageIntroduction = 0;
    static constexpr int kPageKit = 1;
    static constexpr int kPageSensors = 2;
    static constexpr int kPageInputsOutputs = 3;
    static constexpr int kCheckIntervalMs = 250;
    static constexpr int kSensorIntervalMs = 50;
    static constexpr int kChecksPerListing = 1000 / kCheckIntervalMs;  // ports listed once a second
    static constexpr int kDigitalLines = 8;  // digital outputs, and digital inputs
    static constexpr int kServos = 6;
    static constexpr int kSavedNoticeMs = 4000;  // how long a save's path shows at its button

    // Builds the window and its two timers, runs FormCreate with a kit from the
    // factory, and starts the timers only when a kit was made.
    // Extra entries follow the machine's ports in the selector; they are opened by name
    // when the user picks them, never chosen at start-up.
    explicit TFormMain(
        KitFactory makeKit = [] { return std::make_unique<TKit>(); }, QStringList extraPorts = {});
    ~TFormMain() override;

    // Event handlers
    void FormCreate();
    void FormDestroy();
    void ComboBoxSerialChange();
    void TimerCheckTimer();
    void TimerSensoresTimer();
    void CheckBoxSensorClick(int channel);
    void UpDownSensoresJanelaClick(UpDown::Button button);
    void ButtonSensoresPausarClick();
    void ExportarDadosClick();
    void SalvarImagemClick();
    void ButtonSensoresGravarClick();
    void AbrirGravacaoClick();
    void PanelSaidaDigitalILed0Click(QObject* sender);
    void ScrollBarServoPosicaoChange(int servo);
    void ButtonServoAntiHorarioClick(int servo);
    void ButtonServoHorarioClick(int servo);
    void SpeedButtonServoLigarClick(int servo);

    // One sensor poll; raises what the kit or the chart raises.
    void UpdateSensorChart();

    std::uint8_t digitalInputs() const { return DigitalInputs; }
    std::uint8_t digitalOutputs() const { return DigitalOutputs; }

    // Controls
    BevelPanel* PanelTop;
    PortSelector* ComboBoxSerial;
    LedShape* ShapeLED;
    QLabel* LabelConnected;
    QTabWidget* PageControlDemo;
    QWidget* TabSheetIntroducao;
    QLabel* ImageIntro;
    QWidget* TabSheetWZN6300;
    QLabel* ImageIntroducao;
    QPlainTextEdit* MemoLegenda;
    QLabel* LabelDescricao;
    QWidget* TabSheetSensores;
    SensorChart* ChartSensores;
    ChartCursor* CursorSensores;  // the readings under the mouse
    QFrame* PanelSensoresLegenda;
    std::array<QFrame*, kSensorChannels> PanelSensor;
    std::array<QCheckBox*, kSensorChannels> CheckBoxSensor;
    QLabel* LabelSensoresModo;
    QRadioButton* RadioButtonSensorJanela;
    QRadioButton* RadioButtonSensorContinuo;
    QLabel* LabelSensoresJanela;
    QLineEdit* EditSensoresJanela;
    UpDown* UpDownSensoresJanela;
    QPushButton* ButtonSensoresPausar;
    QPushButton* ButtonSensoresExportar;
    QMenu* MenuSensoresExportar;  // also the chart's context menu
    QAction* ActionExportarDados;
    QAction* ActionSalvarImagem;
    QAction* ActionAbrirGravacao;
    QPushButton* ButtonSensoresGravar;
    QLabel* LabelSensoresGravando;  // the red mark and the rows written, while recording
    QWidget* TabSheetEntradasSaidas;
    QGroupBox* GroupBoxSaidaDigitalI;
    QGroupBox* GroupBoxEntradaDigitalI;
    std::array<LampPanel*, kDigitalLines> PanelSaidaDigitalILed;
    std::array<LampPanel*, kDigitalLines> PanelEntradaDigitalILed;
    std::array<ServoGroup*, kServos> GroupBoxServo;
    QTimer* TimerCheck;
    QTimer* TimerSensores;

  private:
    // The controls and their connections (MainLayout.cpp).
    void buildWindow();
    void buildStatusStrip();
    void buildIntroductionPage();
    void buildKitPage();
    void buildSensorPage();
    void buildChartReading();
    void buildRecording();
    void buildInputsOutputsPage();
    QWidget* addPage(const char* name, const QString& caption);
    void updateBottomAxis();
    // Hands the poll's rows to the recording, and stops it when its writing failed.
    void recordPoll();
    void stopRecording();
    void showRecordingState();

    // The window's kit; raises when it could not be made, so a handler fails cleanly.
    TKit& kit();
    void ClearDigitalMasks();
    void ShowDigitalOutputs();
    void ShowDigitalInputs();
    void ExchangeDigitalIO();
    // Selects the selector's first entry and connects to it; a failure is dropped.
    void takeFirstPort();
    // Connects to the port; one that another program holds is left for the checks
    // to open again, and a failure shows in the link's tooltip until the next
    // success. Raises what Connect raises.
    void connectTo(const std::string& port);
    // Lists the ports again and offers what changed, keeping the selected entry.
    void listPortsAgain();
    // Opens again the selected port whose device went away, or that another
    // program held, until it is back or free.
    void reopenWaitingPort();
    // Tells that a file was saved at path; nothing for an empty path.
    void showSaved(const QString& path);
    // Selects and connects the port under which the vanished device came back,
    // when it came back under another name; whether it did.
    bool followRenamedDevice();
    // Whether the vanished port's name now leads to another USB device.
    bool nameTakenByAnotherDevice() const;
    // Fills the selector with the entries, each shown with what the listing tells
    // of it; an entry no longer listed keeps what was known of it.
    void showPorts(const QStringList& entries, const std::vector<PortDescription>& listed);
    // The failure of a connection, in the link's tooltip until the next success.
    void showConnectionFailure(const std::string& port, const std::exception& failure);

    KitFactory makeKit_;
    QStringList extraPorts_;
    std::unique_ptr<TKit> Kit;
    std::uint8_t DigitalInputs = 0;
    std::uint8_t DigitalOutputs = 0;
    int checksSinceListing_ = 0;
    std::string portToReopen_;        // the port to open again, while it is gone or held
    PortDescription vanishedDevice_;  // what was known of a vanished port's device
    std::map<std::string, PortDescription> described_;  // the selector's ports, by path
    std::unique_ptr<ReadingsRecording> recording_;
};
