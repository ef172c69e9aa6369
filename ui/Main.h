// TFormMain: the panel's one window. A status strip with the port selector and
// the link lamp, and four pages: introduction, the kit, the sensor chart, and
// the digital inputs, outputs and servos. The window builds the controls and
// its two timers and owns the kit; its handlers forward to the classes behind
// the pages: PortLink (the status strip's link), SensorPage (the chart, with its
// Recorder), DigitalLines (the digital lamps) and ServoControls.
//
// The handlers of each channel's check box and of each servo's controls are one
// handler each, taking the channel or the servo:
//   CheckBoxSensor0Click            CheckBoxSensorClick(0)
//   CheckBoxSensor1Click            CheckBoxSensorClick(1)
//   CheckBoxSensor2Click            CheckBoxSensorClick(2)
//   CheckBoxSensor3Click            CheckBoxSensorClick(3)
//   CheckBoxSensor4Click            CheckBoxSensorClick(4)
//   CheckBoxSensor5Click            CheckBoxSensorClick(5)
//   CheckBoxSensor6Click            CheckBoxSensorClick(6)
//   CheckBoxSensor7Click            CheckBoxSensorClick(7)
//   ScrollBarServoIPosicaoChange    ScrollBarServoPosicaoChange(0)
//   ScrollBarServoIIPosicaoChange   ScrollBarServoPosicaoChange(1)
//   ScrollBarServoIIIPosicaoChange  ScrollBarServoPosicaoChange(2)
//   ScrollBarServoIVPosicaoChange   ScrollBarServoPosicaoChange(3)
//   ScrollBarServoVPosicaoChange    ScrollBarServoPosicaoChange(4)
//   ScrollBarServoVIPosicaoChange   ScrollBarServoPosicaoChange(5)
//   ButtonServoIAntiHorarioClick    ButtonServoAntiHorarioClick(0)
//   ButtonServoIIAntiHorarioClick   ButtonServoAntiHorarioClick(1)
//   ButtonServoIIIAntiHorarioClick  ButtonServoAntiHorarioClick(2)
//   ButtonServoIVAntiHorarioClick   ButtonServoAntiHorarioClick(3)
//   ButtonServoVAntiHorarioClick    ButtonServoAntiHorarioClick(4)
//   ButtonServoVIAntiHorarioClick   ButtonServoAntiHorarioClick(5)
//   ButtonServoIHorarioClick        ButtonServoHorarioClick(0)
//   ButtonServoIIHorarioClick       ButtonServoHorarioClick(1)
//   ButtonServoIIIHorarioClick      ButtonServoHorarioClick(2)
//   ButtonServoIVHorarioClick       ButtonServoHorarioClick(3)
//   ButtonServoVHorarioClick        ButtonServoHorarioClick(4)
//   ButtonServoVIHorarioClick       ButtonServoHorarioClick(5)
//   SpeedButtonServoILigarClick     SpeedButtonServoLigarClick(0)
//   SpeedButtonServoIILigarClick    SpeedButtonServoLigarClick(1)
//   SpeedButtonServoIIILigarClick   SpeedButtonServoLigarClick(2)
//   SpeedButtonServoIVLigarClick    SpeedButtonServoLigarClick(3)
//   SpeedButtonServoVLigarClick     SpeedButtonServoLigarClick(4)
//   SpeedButtonServoVILigarClick    SpeedButtonServoLigarClick(5)
#pragma once

#include <QStringList>
#include <QWidget>
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "DigitalLines.h"
#include "PortLink.h"
#include "PortSelector.h"
#include "Robotica.h"
#include "SensorChannels.h"
#include "ServoControls.h"
#include "UpDown.h"

class QAction;
class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QBoxLayout;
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
class Marking;
class ChartCursor;
class ChartWithReadouts;
class LiveReadouts;
class PresentationView;
class ReadoutPanel;
class SensorChart;
class SensorPage;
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
    static constexpr int kChecksPerListing = PortLink::kChecksPerListing;
    static constexpr int kDigitalLines =
        DigitalLines::kLines;  // digital outputs, and digital inputs
    static constexpr int kServos = ServoControls::kServos;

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
    void PerfilSensoresClick();
    void PanelSaidaDigitalILed0Click(QObject* sender);
    void ScrollBarServoPosicaoChange(int servo);
    void ButtonServoAntiHorarioClick(int servo);
    void ButtonServoHorarioClick(int servo);
    void SpeedButtonServoLigarClick(int servo);

    // The sensor profile in the file, for the chart; raises naming the file and its fault.
    void openProfile(const QString& path);

    // One sensor poll; raises what the kit or the chart raises.
    void UpdateSensorChart();

    std::uint8_t digitalInputs() const;
    std::uint8_t digitalOutputs() const;
    PresentationView& presentation() { return *presentation_; }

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
    QCheckBox* CheckBoxSensoresFaixas;  // each channel in a lane of its own; off at start
    QMenu* MenuSensoresExportar;        // also the chart's context menu
    QAction* ActionExportarDados;
    QAction* ActionSalvarImagem;
    QAction* ActionAbrirGravacao;
    QAction* ActionApresentacao;    // the presentation view, also F11
    QAction* ActionPerfilSensores;  // the sensor profile's dialog
    QPushButton* ButtonSensoresGravar;
    QLabel* LabelSensoresGravando;  // the red mark and the rows written, while recording
    ChartWithReadouts*
        PanelSensoresGrafico;  // the chart, with the live readouts where there is room
    ReadoutPanel* PanelSensoresLeituras;
    QPushButton* ButtonSensoresApresentacao;
    QPushButton* ButtonSensoresMarcar;  // a marker at the newest sample
    QWidget* TabSheetEntradasSaidas;
    QGroupBox* GroupBoxSaidaDigitalI;
    QGroupBox* GroupBoxEntradaDigitalI;
    std::array<LampPanel*, kDigitalLines> PanelSaidaDigitalILed;
    std::array<LampPanel*, kDigitalLines> PanelEntradaDigitalILed;
    std::array<ServoGroup*, kServos> GroupBoxServo;
    QCheckBox* CheckBoxEntradasSaidasLeituras;  // the live readouts on this page, off at start
    ReadoutPanel* PanelEntradasSaidasLeituras;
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
    void buildMarking();
    void buildInputsOutputsPage();
    // The live readouts and the presentation view (MainReadouts.cpp).
    QWidget* buildChartColumn();
    void buildInputsOutputsReadouts(QWidget* block, QBoxLayout* page);
    void makeReadouts();
    QWidget* addPage(const char* name, const QString& caption);
    // The window's kit; raises when it could not be made, so a handler fails cleanly.
    TKit& kit();

    KitFactory makeKit_;
    std::unique_ptr<TKit> Kit;
    std::unique_ptr<PortLink> link_;
    std::unique_ptr<SensorPage> sensors_;
    std::unique_ptr<Marking> marking_;  // uses the sensor page's recorder
    std::unique_ptr<DigitalLines> digital_;
    std::unique_ptr<ServoControls> servos_;
    std::unique_ptr<LiveReadouts> readouts_;
    std::unique_ptr<PresentationView> presentation_;
};
