// Takes the README's screenshots from the real window, talking to the virtual kit:
// screenshots <folder> writes page0.png .. page3.png there; cursor.png: the
// sensor page with the chart's cursor over live readings; recording.png: a
// recording of the sensor page, opened in its own window; cursors.png: the
// paused chart with the two measuring cursors and their table; dark.png: the sensor
// page under a dark desktop palette, as GNOME's Adwaita dark gives it, and
// dark-keys.png, its chart focused with the cursor moved by the keys;
// dark-kit.png and dark-io.png: the kit's page and the inputs and outputs
// under it; page0-en.png, page1-en.png, page3-en.png: the introduction, the kit
// and the inputs-and-outputs page in English; and selector.png: the
// port selector open on an example USB adapter, made up for the picture;
// time-axis.png: the sensor page in seconds and fitted, after a break in the polls;
// markers.png: the sensor page with three markers, the last one's note open.
// screenshots <folder> profile writes only the sensor profile's pictures:
// profile.png, the sensor page with the example profile in use and the cursor
// over it, profile-dialog.png its dialog, and both again in English (-en).
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QStyleFactory>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <cerrno>
#include <utility>

#include "LampPanel.h"
#include "Language.h"
#include "Main.h"
#include "MarkerNote.h"
#include "OpenFileChooser.h"
#include "ProfileDialog.h"
#include "SaveFileChooser.h"
#include "ScreenshotSetup.h"
#include "SensorChart.h"
#include "ServoGroup.h"
#include "VirtualKitPort.h"

namespace {

// The window's picture once the chart's cursor has settled. The cursor's tooltip
// is a window of its own, so it is painted onto the window's picture.
void saveWithCursorTip(TFormMain& window, const QString& path) {
    wait(300);
    QPixmap picture = window.grab();
    QPainter painter(&picture);
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == "CursorTip" && w->isVisible())
            painter.drawPixmap(window.mapFromGlobal(w->pos()), w->grab());
    painter.end();
    picture.save(path);
}

// The window with the chart's cursor three quarters along the plot.
void saveWithCursor(TFormMain& window, const QString& path) {
    SensorChart* chart = window.ChartSensores;
    const QRect plot = chart->axisRect()->rect();
    const QPointF at(plot.left() + plot.width() * 3 / 4, plot.top() + plot.height() / 3);
    QMouseEvent move(QEvent::MouseMove, at, chart->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(chart, &move);
    saveWithCursorTip(window, path);
}

// The window with the chart focused and its cursor moved by the keyboard.
void saveWithKeyCursor(TFormMain& window, const QString& path) {
    SensorChart* chart = window.ChartSensores;
    window.activateWindow();
    chart->setFocus(Qt::TabFocusReason);
    for (int i = 0; i < 3; ++i) {
        QKeyEvent right(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
        QApplication::sendEvent(chart, &right);
    }
    saveWithCursorTip(window, path);
}

// The paused chart with cursor A a third and cursor B two thirds along the
// plot, put there as a user puts them (Shift+click, Ctrl+click), and the table
// under it; then taken away again, and the chart going on.
void saveWithMeasureCursors(TFormMain& window, const QString& path) {
    SensorChart* chart = window.ChartSensores;
    window.ButtonSensoresPausar->click();
    for (const auto& [part, keys] :
         {std::pair{1.0 / 3, Qt::ShiftModifier}, std::pair{2.0 / 3, Qt::ControlModifier}}) {
        const QRect plot = chart->axisRect()->rect();
        const QPointF at(plot.left() + plot.width() * part, plot.top() + plot.height() / 2);
        for (const auto type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QMouseEvent click(type, at, chart->mapToGlobal(at), Qt::LeftButton,
                              type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                              keys);
            QApplication::sendEvent(chart, &click);
        }
    }
    wait(300);
    window.grab().save(path);
    QKeyEvent clear(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(chart, &clear);
    window.ButtonSensoresPausar->click();
}

// Records half a minute of the sensor page and opens the recording.
// The sensor page after a second and a half on another page, its bottom axis
// in seconds and its left axis fitted, as the legend's menu of the axes sets them.
void saveTimeAxis(TFormMain& window, const QString& path) {
    window.PageControlDemo->setCurrentIndex(TFormMain::kPageKit);
    wait(1500);
    window.PageControlDemo->setCurrentIndex(TFormMain::kPageSensors);
    wait(2500);
    const auto choose = [&window](const char* name) {
        window.findChild<QAction*>(name)->trigger();
    };
    choose("ActionEixoX1");
    choose("ActionEixoY1");
    wait(300);
    window.TabSheetSensores->grab().save(path);
    choose("ActionEixoX0");
    choose("ActionEixoY0");
}

void saveOpenedRecording(TFormMain& window, const QString& path) {
    QTemporaryDir folder;
    const QString recording = folder.filePath("leituras-gravadas.csv");
    setSaveFileChooser([&](QWidget*, const SaveFileRequest&) { return recording; });
    setOpenFileChooser([&](QWidget*, const QString&, const QString&) { return recording; });
    window.ButtonSensoresGravar->click();
    for (int step = 0; step < 30; ++step) {
        window.GroupBoxServo[0]->position()->setValue(step % 10 * 25);
        wait(1000);
    }
    window.ButtonSensoresGravar->click();
    window.ActionAbrirGravacao->trigger();
    wait(500);
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == "RecordingViewer") w->grab().save(path);
}

// A servo swept on the sensor page while markers are put on it, two with a
// note, the third one's note being typed; the pages with their tabs alone.
void saveWithMarkers(TFormMain& window, const QString& path) {
    window.PageControlDemo->setCurrentIndex(TFormMain::kPageSensors);
    window.GroupBoxServo[0]->toggle()->click();
    auto* note = window.findChild<MarkerNote*>("EditMarcaNota");
    const char* notes[] = {"servo ligado", "meio curso", "fim"};
    for (int step = 0; step < 9; ++step) {
        window.GroupBoxServo[0]->position()->setValue(28 * step);
        wait(600);
        if (step % 3 != 2) continue;
        window.ButtonSensoresMarcar->click();
        note->insert(QString::fromUtf8(notes[step / 3]));
        if (step == 8) break;
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(note, &enter);
    }
    wait(300);
    window.PageControlDemo->grab().save(path);
}

// The virtual kit's facility listing one example adapter instead of the machine's
// ports, so that the picture is the same on every machine; the example cannot
// be opened, and no real device is touched.
class ExampleAdapter : public VirtualKitPort {
  public:
    static constexpr const char* kPath = "/dev/ttyUSB0";

    ExampleAdapter() : VirtualKitPort(makeSystemSerialPort()) {}

    void open(const std::string& name) override {
        if (name == kPath) throw ESerialError::fromErrno(ENOENT);
        VirtualKitPort::open(name);
    }
    void appendPortNames(std::vector<std::string>& names) override { names.push_back(kPath); }
    void appendPortDescriptions(std::vector<PortDescription>& ports) override {
        PortDescription port;
        port.path = kPath;
        port.product = "FT232R USB UART";
        port.manufacturer = "FTDI";
        port.serialNumber = "A50285BI";
        port.vendorId = "0403";
        port.productId = "6001";
        port.location = "1-1.4";
        port.interface = "00";
        port.byId = "/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A50285BI-if00-port0";
        port.driver = "ftdi_sio";
        ports.push_back(port);
    }
};

// A window talking to the virtual kit, beside the example adapter.
std::unique_ptr<TFormMain> connectedWindow() {
    auto window = windowOnVirtualKit([] { return std::make_unique<ExampleAdapter>(); });
    wait(600);
    return window;
}

// The inputs-and-outputs page with a few outputs lit and servo III on.
void saveInputsOutputs(TFormMain& window, const QString& path) {
    window.PageControlDemo->setCurrentIndex(TFormMain::kPageInputsOutputs);
    for (int lamp : {0, 2, 3, 6}) window.PanelSaidaDigitalILed[lamp]->clicked();
    window.GroupBoxServo[2]->toggle()->click();
    window.GroupBoxServo[2]->position()->setValue(170);
    wait(800);
    window.grab().save(path);
}

// The window with the port selector open; the list is a window of its own.
void saveWithSelectorOpen(TFormMain& window, const QString& path) {
    // The list opens with the selected entry over the selector: the first one
    // selected keeps the whole list inside the window's picture.
    const int connected = window.ComboBoxSerial->currentIndex();
    window.ComboBoxSerial->setCurrentIndex(0);
    window.ComboBoxSerial->showPopup();
    wait(300);
    QPixmap picture = window.grab();
    QPainter painter(&picture);
    QWidget* list = window.ComboBoxSerial->view()->window();
    painter.drawPixmap(window.mapFromGlobal(list->pos()), list->grab());
    painter.end();
    picture.save(path);
    window.ComboBoxSerial->hidePopup();
    window.ComboBoxSerial->setCurrentIndex(connected);  // the entry of the port in use
}

// The sensor page with the example profile, after a few seconds of readings, and its dialog.
void saveProfile(const QDir& folder, const QString& suffix) {
    auto window = connectedWindow();
    window->openProfile(RQT_EXAMPLE_PROFILE);
    window->PageControlDemo->setCurrentIndex(TFormMain::kPageSensors);
    window->GroupBoxServo[0]->toggle()->click();
    for (int step = 0; step < 6; ++step) {
        window->GroupBoxServo[0]->position()->setValue(40 * step);
        wait(1000);
    }
    saveWithCursor(*window, folder.filePath("profile" + suffix + ".png"));
    ProfileDialog dialog(ProfileFile::load(RQT_EXAMPLE_PROFILE), window.get());
    dialog.show();
    wait(200);
    dialog.grab().save(folder.filePath("profile-dialog" + suffix + ".png"));
}

}  // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    application.setStyle(QStyleFactory::create("Fusion"));
    const QDir folder(argc > 1 ? argv[1] : ".");
    if (argc > 2 && QString(argv[2]) == "profile") {
        installLanguage(application, PanelLanguage::Portuguese);
        saveProfile(folder, "");
        installLanguage(application, PanelLanguage::English);
        saveProfile(folder, "-en");
        return 0;
    }
    installLanguage(application, PanelLanguage::Portuguese);
    auto portuguese = connectedWindow();
    TFormMain& window = *portuguese;
    window.grab().save(folder.filePath("page0.png"));
    window.PageControlDemo->setCurrentIndex(TFormMain::kPageKit);
    wait(100);
    window.grab().save(folder.filePath("page1.png"));

    window.PageControlDemo->setCurrentIndex(TFormMain::kPageSensors);
    window.GroupBoxServo[0]->toggle()->click();
    for (int step = 0; step < 8; ++step) {
        window.GroupBoxServo[0]->position()->setValue(30 * step);
        wait(1000);
    }
    window.grab().save(folder.filePath("page2.png"));
    saveWithCursor(window, folder.filePath("cursor.png"));
    saveWithMeasureCursors(window, folder.filePath("cursors.png"));
    saveOpenedRecording(window, folder.filePath("recording.png"));
    saveTimeAxis(window, folder.filePath("time-axis.png"));

    saveInputsOutputs(window, folder.filePath("page3.png"));
    window.PageControlDemo->setCurrentIndex(TFormMain::kPageIntroduction);
    saveWithSelectorOpen(window, folder.filePath("selector.png"));

    // The palette changes while the panel runs, as when the desktop turns dark.
    QApplication::setPalette(darkPalette());
    window.PageControlDemo->setCurrentIndex(TFormMain::kPageSensors);
    wait(3000);
    window.grab().save(folder.filePath("dark.png"));
    saveWithKeyCursor(window, folder.filePath("dark-keys.png"));
    window.PageControlDemo->setCurrentIndex(TFormMain::kPageKit);
    wait(100);
    window.grab().save(folder.filePath("dark-kit.png"));
    window.PageControlDemo->setCurrentIndex(TFormMain::kPageInputsOutputs);
    wait(600);
    window.grab().save(folder.filePath("dark-io.png"));
    portuguese.reset();
    QApplication::setPalette(QApplication::style()->standardPalette());

    saveWithMarkers(*connectedWindow(), folder.filePath("markers.png"));

    installLanguage(application, PanelLanguage::English);
    auto english = connectedWindow();
    english->grab().save(folder.filePath("page0-en.png"));
    english->PageControlDemo->setCurrentIndex(TFormMain::kPageKit);
    wait(100);
    english->grab().save(folder.filePath("page1-en.png"));
    saveInputsOutputs(*english, folder.filePath("page3-en.png"));
    return 0;
}
