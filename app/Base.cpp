// The panel's entry: application object, the command line, the main window with
// its kit, message loop.
#include <QApplication>
#include <QLocale>
#include <QScreen>
#include <QStyleFactory>
#include <cstdio>
#include <stdexcept>

#include "CommandLine.h"
#include "Fonts.h"
#include "Guarded.h"
#include "Language.h"
#include "Main.h"
#include "RecordingViewer.h"
#include "ScreenFit.h"
#ifndef Q_OS_WIN
#include "TerminationSignals.h"
#endif
#ifdef RQT_VIRTUAL_KIT
#include "VirtualKitPort.h"
#endif

namespace {

// The command line, read in the language it asks for or else the system's,
// that language installed on application.
CommandLine readCommandLine(QCoreApplication& application) {
    QCoreApplication::setApplicationVersion(RQT_VERSION);
    const QStringList arguments = QCoreApplication::arguments();
    PanelLanguage language = languageFromUiLanguages(QLocale::system().uiLanguages());
    try {
        language = chosenLanguage(arguments);
    } catch (const std::invalid_argument&) {
        // The command line refuses the value, in the system's language.
    }
    installLanguage(application, language);
    return CommandLine(arguments);
}

}  // namespace

int main(int argc, char* argv[]) {
    // A command line that ends the program (--help, --version, a refused option)
    // is answered before the window system is reached: on a terminal with no
    // display, making the window's application would end the program first.
    {
        QCoreApplication terminal(argc, argv);
        const CommandLine commandLine = readCommandLine(terminal);
        if (commandLine.exits()) {
            std::fputs(qPrintable(commandLine.standardOutput()), stdout);
            std::fputs(qPrintable(commandLine.standardError()), stderr);
            return commandLine.exitCode();
        }
    }
    QApplication application(argc, argv);
    application.setStyle(QStyleFactory::create("Fusion"));
    // Menus, tooltips, boxes and Qt's dialogs in the face the package brings,
    // whatever fontconfig makes of "sans-serif".
    QApplication::setFont(applicationFont());
    const CommandLine commandLine = readCommandLine(application);
    // The desktop entry's name, so that a dock groups the window with its launcher.
    QGuiApplication::setDesktopFileName("org.rqt7100.panel");
#ifndef Q_OS_WIN
    // A logout, a shutdown or kill ends the panel as its close button does: the
    // recording finished, the port closed and its lock removed.
    TerminationSignals termination;
#endif
#ifdef RQT_VIRTUAL_KIT
    TFormMain window(
        [] {
            return std::make_unique<TKit>(std::make_unique<VirtualKitPort>(makeSystemSerialPort()));
        },
        {VirtualKitPort::kName});
#else
    TFormMain window;  // where the virtual kit cannot be served, the machine's ports only
#endif
#ifndef Q_OS_WIN
    QObject::connect(&termination, &TerminationSignals::received, &window,
                     dropping([] { QApplication::closeAllWindows(); }));
#endif
    // Told to end while a box of the start-up was open: the signal closed the box,
    // and the panel ends rather than going on to its window.
    const auto toldToEnd = [&] {
#ifndef Q_OS_WIN
        return termination.caught();
#else
        return false;
#endif
    };
    if (toldToEnd()) return 0;
    // Inside the screen's free room and centred; a small or scaled screen lets the
    // pages scroll rather than putting controls out of reach.
    if (const QScreen* screen = window.screen())
        fitToScreen(&window, window.PageControlDemo, likelyFrame(&window),
                    screen->availableGeometry());
    // A bad profile is said, and the panel starts without one.
    if (!commandLine.profile().isEmpty())
        reportFailures([&] { window.openProfile(commandLine.profile()); });
    if (toldToEnd()) return 0;
    window.show();
    if (!commandLine.file().isEmpty())
        reportFailures([&] { RecordingViewer::open(commandLine.file(), &window); });
    if (toldToEnd()) return 0;
    return application.exec();
}
