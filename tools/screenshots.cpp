// Takes the README's screenshots from the real window, talking to the virtual kit:
// screenshots <folder> writes page0.png .. page3.png there.
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QEventLoop>
#include <QScrollBar>
#include <QStyleFactory>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>

#include "LampPanel.h"
#include "Main.h"
#include "ServoGroup.h"
#include "VirtualKitPort.h"

namespace {

void wait(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

}  // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    application.setStyle(QStyleFactory::create("Fusion"));
    const QDir folder(argc > 1 ? argv[1] : ".");
    TFormMain window(
        [] {
            return std::make_unique<TKit>(std::make_unique<VirtualKitPort>(makeSystemSerialPort()));
        },
        {VirtualKitPort::kName});
    window.show();
    window.ComboBoxSerial->setCurrentIndex(window.ComboBoxSerial->findText(VirtualKitPort::kName));
    window.ComboBoxSerialChange();
    wait(600);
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

    window.PageControlDemo->setCurrentIndex(TFormMain::kPageInputsOutputs);
    for (int lamp : {0, 2, 3, 6}) window.PanelSaidaDigitalILed[lamp]->clicked();
    window.GroupBoxServo[2]->toggle()->click();
    window.GroupBoxServo[2]->position()->setValue(170);
    wait(800);
    window.grab().save(folder.filePath("page3.png"));
    return 0;
}
