// The panel's entry: application object, the main window with its kit, message loop.
#include <QApplication>
#include <QStyleFactory>

#include "Main.h"
#include "VirtualKitPort.h"

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    application.setStyle(QStyleFactory::create("Fusion"));
    TFormMain window(
        [] {
            return std::make_unique<TKit>(std::make_unique<VirtualKitPort>(makeSystemSerialPort()));
        },
        {VirtualKitPort::kName});
    window.show();
    return application.exec();
}
