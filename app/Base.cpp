// The panel's entry: application object, the main window with its kit, message loop.
#include <QApplication>
#include <QStyleFactory>
#include <cstdio>
#include <stdexcept>

#include "Language.h"
#include "Main.h"
#ifdef RQT_VIRTUAL_KIT
#include "VirtualKitPort.h"
#endif

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    application.setStyle(QStyleFactory::create("Fusion"));
    try {
        installLanguage(application, chosenLanguage(QApplication::arguments()));
    } catch (const std::invalid_argument& e) {
        std::fprintf(stderr, "rqt7100-panel: %s\n", e.what());
        return 2;
    }
    // The desktop entry's name, so that a dock groups the window with its launcher.
    QGuiApplication::setDesktopFileName("org.rqt7100.panel");
#ifdef RQT_VIRTUAL_KIT
    TFormMain window(
        [] {
            return std::make_unique<TKit>(std::make_unique<VirtualKitPort>(makeSystemSerialPort()));
        },
        {VirtualKitPort::kName});
#else
    TFormMain window;  // where the virtual kit cannot be served, the machine's ports only
#endif
    window.show();
    return application.exec();
}
