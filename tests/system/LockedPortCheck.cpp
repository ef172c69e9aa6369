// LockedPortCheck <port> <program>: the panel's pick of a port whose lock file
// another program holds shows the box naming that program. Exits 0 when it does.
#include <QApplication>
#include <QComboBox>
#include <cstdio>

#include "PanelFixture.h"
#include "PosixSerialPort.h"

int main(int argc, char* argv[]) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: LockedPortCheck <port> <program>\n");
        return 2;
    }
    QApplication application(argc, argv);
    const QString port = argv[1];
    const QString program = argv[2];
    ListedPort::lockFolder = kSystemLockFolder;  // where the other program keeps its lock
    PanelFixture panel({}, {}, {port});
    panel.stopTimers();
    TFormMain& w = panel.window();
    w.ComboBoxSerial->setCurrentIndex(0);
    emit w.ComboBoxSerial->activated(0);
    if (panel.boxes().size() != 1) {
        std::printf("no box: the port opened\n");
        return 1;
    }
    const QString text = panel.boxes()[0].text;
    std::printf("box: %s\n", qPrintable(text));
    return text.contains(" " + program + " (PID ") && text.startsWith("Communication error 16:")
               ? 0
               : 1;
}
