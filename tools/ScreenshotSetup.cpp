/*
 * Holds the helpers the screenshot tools share: a wait that keeps the event loop turning, a dark
 * palette set from fixed colours, and a window built on a port the caller makes, shown and
 * switched to the virtual kit.
 */
#include "ScreenshotSetup.h"

#include <QEventLoop>
#include <QTimer>

#include "Main.h"
#include "VirtualKitPort.h"

void wait(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

QPalette darkPalette() {
    const QColor window(0x35, 0x35, 0x35), base(0x2d, 0x2d, 0x2d), text(0xff, 0xff, 0xff);
    // Building from the window colour lets Qt derive the shades the calls below leave unset, such
    // as Light and Dark.
    QPalette p(window);
    p.setColor(QPalette::Base, base);
    p.setColor(QPalette::AlternateBase, window);
    p.setColor(QPalette::Button, window);
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(role, text);
    p.setColor(QPalette::Highlight, QColor(0x35, 0x84, 0xe4));
    p.setColor(QPalette::HighlightedText, text);
    p.setColor(QPalette::ToolTipBase, base);
    p.setColor(QPalette::ToolTipText, text);
    return p;
}

std::unique_ptr<TFormMain> windowOnVirtualKit(
    std::function<std::unique_ptr<SerialPort>()> makePort) {
    auto window = std::make_unique<TFormMain>(
        [makePort = std::move(makePort)] { return std::make_unique<TKit>(makePort()); },
        QStringList{VirtualKitPort::kName});
    window->show();
    // The entry is looked up by the virtual kit's port name rather than its shown text, and the
    // change handler is then called directly so the window connects at once.
    window->ComboBoxSerial->setCurrentIndex(
        static_cast<int>(window->ComboBoxSerial->ports().indexOf(VirtualKitPort::kName)));
    window->ComboBoxSerialChange();
    return window;
}
