// Walks the real window through a class's first minutes, set up as the panel's
// own entry sets it up (style, face, language from the system or --language,
// fitted to the screen), so that the desktop's conditions around it (the fonts
// fontconfig offers, the screen's size, QT_SCALE_FACTOR) are those a user has:
// panel_walkthrough <folder> [dark] [--language pt|en] talks to the virtual
// kit with the example profile, puts a marker with a note and the two measuring
// cursors on the sensor page, and writes there sensors.png, then with the lanes
// on lanes.png, and the inputs-and-outputs page with its readouts switched on,
// io.png; each also as the screen shows it (-screen.png), where a window larger
// than the screen would be cut. "dark" gives the window a dark desktop palette.
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QEventLoop>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QStyleFactory>
#include <QTabWidget>
#include <QTimer>

#include "Fonts.h"
#include "LampPanel.h"
#include "Language.h"
#include "Main.h"
#include "MarkerNote.h"
#include "ScreenFit.h"
#include "ScreenshotSetup.h"
#include "SensorChart.h"
#include "ServoGroup.h"
#include "VirtualKitPort.h"

namespace {

// A click on the chart's plot at a part of its width, with the keys held.
void clickPlot(SensorChart* chart, double part, Qt::KeyboardModifiers keys) {
    const QRect plot = chart->axisRect()->rect();
    const QPointF at(plot.left() + plot.width() * part, plot.top() + plot.height() / 2);
    for (const auto type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent click(type, at, chart->mapToGlobal(at), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, keys);
        QApplication::sendEvent(chart, &click);
    }
}

// The window as it is drawn, and the screen around it.
void save(TFormMain& window, const QDir& folder, const QString& name) {
    wait(400);
    window.grab().save(folder.filePath(name + ".png"));
    window.screen()->grabWindow(0).save(folder.filePath(name + "-screen.png"));
}

}  // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    application.setStyle(QStyleFactory::create("Fusion"));
    QApplication::setFont(applicationFont());
    const QStringList arguments = QApplication::arguments();
    installLanguage(application, chosenLanguage(arguments));
    if (arguments.contains("dark")) QApplication::setPalette(darkPalette());
    const QDir folder(argc > 1 ? argv[1] : ".");

    TFormMain window(
        [] {
            return std::make_unique<TKit>(std::make_unique<VirtualKitPort>(makeSystemSerialPort()));
        },
        {VirtualKitPort::kName});
    if (const QScreen* screen = window.screen())
        fitToScreen(&window, window.PageControlDemo, likelyFrame(&window),
                    screen->availableGeometry());
    window.openProfile(RQT_EXAMPLE_PROFILE);
    window.show();
    window.ComboBoxSerial->setCurrentIndex(
        static_cast<int>(window.ComboBoxSerial->ports().indexOf(VirtualKitPort::kName)));
    window.ComboBoxSerialChange();
    wait(600);

    window.PageControlDemo->setCurrentIndex(TFormMain::kPageSensors);
    window.GroupBoxServo[0]->toggle()->click();
    for (int step = 0; step < 8; ++step) {
        window.GroupBoxServo[0]->position()->setValue(30 * step);
        wait(500);
        if (step == 3) {
            window.ButtonSensoresMarcar->click();
            auto* note = window.findChild<MarkerNote*>("EditMarcaNota");
            note->insert(QString::fromUtf8("vela acesa"));
            QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
            QApplication::sendEvent(note, &enter);
        }
    }
    window.ButtonSensoresMarcar->click();
    clickPlot(window.ChartSensores, 0.3, Qt::ShiftModifier);
    clickPlot(window.ChartSensores, 0.7, Qt::ControlModifier);
    save(window, folder, "sensors");
    window.CheckBoxSensoresFaixas->click();
    save(window, folder, "lanes");
    window.CheckBoxSensoresFaixas->click();

    window.PageControlDemo->setCurrentIndex(TFormMain::kPageInputsOutputs);
    window.CheckBoxEntradasSaidasLeituras->click();
    for (int lamp : {0, 3}) window.PanelSaidaDigitalILed[lamp]->clicked();
    wait(1500);
    save(window, folder, "io");
    return 0;
}
