// Takes pictures of the live readouts and the presentation view from the real
// window, talking to the virtual kit, to look at them as a user would:
// readout_screenshots <folder> [pt|en] [dark] writes there the sensor page at
// the window's laid-out size (sensors-small.png) and filling the screen
// (sensors.png), the inputs-and-outputs page with its readouts switched on
// (io.png), and the presentation view (presentation.png). The channels carry a
// profile with names, units and a calibration, as a class would give them.
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QStyleFactory>
#include <QTabWidget>
#include <QToolButton>

#include "LampPanel.h"
#include "Language.h"
#include "Main.h"
#include "PresentationView.h"
#include "ScreenshotSetup.h"
#include "SensorChart.h"
#include "ServoGroup.h"
#include "VirtualKitPort.h"

namespace {

SensorProfile classProfile() {
    SensorProfile profile;
    profile.channel(0) = {"Luz", "lx", Calibration{0.98, 0}, 0, std::nullopt};
    profile.channel(1) = {"Temperatura", "°C", Calibration::fromPoints(0, -10, 1023, 60), 1,
                          std::nullopt};
    profile.channel(2) = {"Distância até o anteparo", "cm", Calibration{-0.05, 80}, 1,
                          std::nullopt};
    profile.channel(3) = {"Porta", "", std::nullopt, 0, std::nullopt};
    return profile;
}

// A window talking to the virtual kit, on the screen's free room.
std::unique_ptr<TFormMain> connectedWindow() {
    auto window =
        windowOnVirtualKit([] { return std::make_unique<VirtualKitPort>(makeSystemSerialPort()); });
    window->ChartSensores->setProfile(classProfile());
    wait(600);
    return window;
}

}  // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    application.setStyle(QStyleFactory::create("Fusion"));
    const QDir folder(argc > 1 ? argv[1] : ".");
    const bool english = argc > 2 && QString(argv[2]) == "en";
    installLanguage(application, english ? PanelLanguage::English : PanelLanguage::Portuguese);
    if (argc > 3 && QString(argv[3]) == "dark") QApplication::setPalette(darkPalette());
    auto made = connectedWindow();
    TFormMain& window = *made;
    window.PageControlDemo->setCurrentIndex(TFormMain::kPageSensors);
    window.GroupBoxServo[0]->toggle()->click();
    for (int step = 0; step < 6; ++step) {
        window.GroupBoxServo[0]->position()->setValue(40 * step);
        wait(700);
    }
    window.grab().save(folder.filePath("sensors-small.png"));
    window.setGeometry(window.screen()->availableGeometry());
    wait(1500);
    window.grab().save(folder.filePath("sensors.png"));

    window.PageControlDemo->setCurrentIndex(TFormMain::kPageInputsOutputs);
    window.CheckBoxEntradasSaidasLeituras->click();
    for (int lamp : {0, 3}) window.PanelSaidaDigitalILed[lamp]->clicked();
    window.GroupBoxServo[0]->position()->setValue(200);
    wait(1500);
    window.grab().save(folder.filePath("io.png"));

    window.PageControlDemo->setCurrentIndex(TFormMain::kPageSensors);
    window.presentation().enter();
    // Without a window manager nothing answers the full-screen request: the
    // window takes the screen itself, as one would give it.
    window.setGeometry(window.screen()->geometry());
    wait(1500);
    window.grab().save(folder.filePath("presentation.png"));
    window.presentation().leave();
    wait(300);
    window.grab().save(folder.filePath("after.png"));
    return 0;
}
