// Start-up, the status strip, port selection, the error box and the page gate.
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QToolButton>
#include <QtTest>

#include "BevelPanel.h"
#include "Colors.h"
#include "ErrorBox.h"
#include "LedShape.h"
#include "PanelFixture.h"
#include "ScriptedBoard.h"
#include "ServoGroup.h"

namespace {

constexpr const char* kMissingPort = "/dev/rqt7100-no-such-port";
// Two check intervals plus 400 ms of slack, so every wait covers at least two timer checks.
constexpr int kTwoChecksMs = 2 * TFormMain::kCheckIntervalMs + 400;

// Checks all three signs together, the text, the lamp fill and the text colour, so a strip that
// updated only partly does not pass. Connected is lime lamp with green text. Disconnected is green
// lamp with red text.
bool showsConnected(TFormMain& w) {
    return w.LabelConnected->text() == "Conectado" && w.ShapeLED->fill() == clLime &&
           w.LabelConnected->palette().color(QPalette::WindowText) == clGreen;
}

bool showsDisconnected(TFormMain& w) {
    return w.LabelConnected->text() == "Desconectado" && w.ShapeLED->fill() == clGreen &&
           w.LabelConnected->palette().color(QPalette::WindowText) == clRed;
}

// The user picks entry index in the port selector.
void pick(TFormMain& w, int index) {
    // The index is set and activated is emitted by hand, because setCurrentIndex does not emit
    // activated and the window's pick handler follows that signal.
    w.ComboBoxSerial->setCurrentIndex(index);
    emit w.ComboBoxSerial->activated(index);
}

// Returns a copy of the port's record of open and close calls, in the order they happened, such as
// "open <path>" and "close".
std::vector<std::string> openLog(const ListedPort& port) {
    return port.log;
}

// What the error box shows for a failed system call.
QString boxTextFor(int errnum) {
    // Builds the same text the window shows. strerror gives the system's wording for errnum, and a
    // closing full stop is added.
    return QString("Communication error %1: %2.").arg(errnum).arg(strerror(errnum));
}

}  // namespace

class MainWindowTest : public QObject {
    Q_OBJECT
  private slots:
    // Fixes the start-up layout: title, 740×396 size, 33-pixel strip, four tabs in order with the
    // first one shown, the lamp disconnected, both photos at full size, and both timers running at
    // 250 ms and 50 ms.
    void opensAsLaidOut() {
        PanelFixture panel({});
        TFormMain& w = panel.window();
        QCOMPARE(w.windowTitle(), QString("Programa de Demontração para o Kit Vortana RQT7100"));
        QCOMPARE(w.size(), QSize(740, 396));
        QCOMPARE(w.PanelTop->height(), 33);
        QCOMPARE(w.PageControlDemo->count(), 4);
        const QStringList tabs{"Mecatrônica e Robótica", "RQT7100", "Sensores",
                               "Entradas e Saídas"};
        for (int i = 0; i < 4; ++i) QCOMPARE(w.PageControlDemo->tabText(i), tabs[i]);
        QCOMPARE(w.PageControlDemo->currentIndex(), 0);
        QVERIFY(showsDisconnected(w));
        QCOMPARE(w.ImageIntro->pixmap().size(), QSize(740, 332));
        QCOMPARE(w.ImageIntroducao->pixmap().size(), QSize(490, 332));
        QVERIFY(w.TimerCheck->isActive());
        QVERIFY(w.TimerSensores->isActive());
        QCOMPARE(w.TimerCheck->interval(), 250);
        QCOMPARE(w.TimerSensores->interval(), 50);
    }

    // Samples one pixel row at mid-height. The outermost pixels are light on the left and dark on
    // the right, which is a raised bevel. The next pixels inward are reversed, which is a lowered
    // bevel inside it.
    void stripHasARaisedOuterAndALoweredInnerBevel() {
        PanelFixture panel({});
        TFormMain& w = panel.window();
        w.show();
        const QImage strip = w.PanelTop->grab().toImage();
        const QPalette& colors = w.PanelTop->palette();
        const int y = strip.height() / 2, right = strip.width() - 1;
        QCOMPARE(strip.pixel(0, y), colors.color(QPalette::Light).rgb());
        QCOMPARE(strip.pixel(right, y), colors.color(QPalette::Dark).rgb());
        QCOMPARE(strip.pixel(1, y), colors.color(QPalette::Dark).rgb());
        QCOMPARE(strip.pixel(right - 1, y), colors.color(QPalette::Light).rgb());
    }

    void tabLeavesTheLegendText() {
        PanelFixture panel({});
        TFormMain& w = panel.window();
        w.show();
        w.activateWindow();
        // Key clicks only reach a focused widget if the window is active, so the test waits for
        // that before pressing Tab.
        QVERIFY(QTest::qWaitForWindowActive(&w));
        w.PageControlDemo->setCurrentIndex(TFormMain::kPageKit);
        const QString text = w.MemoLegenda->toPlainText();
        w.MemoLegenda->setFocus();
        // Tab has to move focus out of the legend and leave its text as it was, not insert a tab
        // character.
        QTest::keyClick(w.MemoLegenda, Qt::Key_Tab);
        QVERIFY(!w.MemoLegenda->hasFocus());
        QCOMPARE(w.MemoLegenda->toPlainText(), text);
    }

    // After resizing to 1000×600 the tabs follow the width, the strip keeps 33 pixels and the
    // photo stays 489 wide with its 490×332 pixmap. The legend takes the extra width.
    void resizingKeepsTheStripAndThePhotoWidth() {
        PanelFixture panel({});
        TFormMain& w = panel.window();
        w.show();
        w.PageControlDemo->setCurrentIndex(TFormMain::kPageKit);
        w.resize(1000, 600);
        QTRY_COMPARE(w.PageControlDemo->width(), 1000);
        QCOMPARE(w.PanelTop->height(), 33);
        QCOMPARE(w.ImageIntroducao->width(), 489);
        QVERIFY(w.MemoLegenda->width() > 243);
        QCOMPARE(w.ImageIntroducao->pixmap().size(), QSize(490, 332));
    }

    // With no ports, the selector is empty, nothing is opened, and a check tick just leaves the
    // strip disconnected without any error box.
    void startsWithoutAnyPort() {
        PanelFixture panel({});
        TFormMain& w = panel.window();
        QCOMPARE(w.ComboBoxSerial->count(), 0);
        QCOMPARE(w.ComboBoxSerial->currentIndex(), -1);
        QVERIFY(openLog(panel.port()).empty());
        w.TimerCheckTimer();
        QVERIFY(showsDisconnected(w));
        QVERIFY(panel.boxes().empty());
    }

    // A port picked at start-up that fails to open still shows as the selected entry, but start-up
    // raises no error box.
    void startsQuietlyWithAPortThatCannotBeOpened() {
        PanelFixture panel({kMissingPort});
        TFormMain& w = panel.window();
        QCOMPARE(w.ComboBoxSerial->currentText(), QString(kMissingPort));
        w.TimerCheckTimer();
        QVERIFY(showsDisconnected(w));
        QVERIFY(panel.boxes().empty());
    }

    // No handler is called here, so only the running timers can move the lamp. Silencing the board
    // must drop the link, and speaking again must bring it back.
    void followsTheKitWithoutAnyAction() {
        ScriptedBoard board;
        PanelFixture panel({board.devicePath()});
        TFormMain& w = panel.window();
        QVERIFY(showsDisconnected(w));  // opening the port does not change the lamp
        QTRY_VERIFY_WITH_TIMEOUT(showsConnected(w), kTwoChecksMs);
        board.setSilent(true);
        QTRY_VERIFY_WITH_TIMEOUT(showsDisconnected(w), kTwoChecksMs);
        board.setSilent(false);
        QTRY_VERIFY_WITH_TIMEOUT(showsConnected(w), kTwoChecksMs);
    }

    // The first entry is opened exactly once at start-up, and the second entry is never tried.
    void selectingTheFirstEntryOpensItOnce() {
        ScriptedBoard board;
        PanelFixture panel({board.devicePath(), kMissingPort});
        QCOMPARE(panel.window().ComboBoxSerial->currentIndex(), 0);
        QCOMPARE(openLog(panel.port()), std::vector<std::string>{"open " + board.devicePath()});
    }

    // A user pick that fails shows one box, with the application title as caption and the ENOENT
    // text. The selector stays on the failed entry, and the next check shows disconnected.
    void pickingAPortThatCannotBeOpenedShowsTheFailure() {
        ScriptedBoard board;
        PanelFixture panel({board.devicePath(), kMissingPort});
        panel.stopTimers();
        TFormMain& w = panel.window();
        pick(w, 1);
        QCOMPARE(panel.boxes().size(), 1u);
        QCOMPARE(panel.boxes()[0].caption, ::applicationTitle());
        QCOMPARE(panel.boxes()[0].text, boxTextFor(ENOENT));
        QCOMPARE(w.ComboBoxSerial->currentText(), QString(kMissingPort));
        w.TimerCheckTimer();
        QVERIFY(showsDisconnected(w));
    }

    // The log must show the old port closed before the new one opens. After clearing the first
    // board's frames, one check must reach only the second board, with the single command 0x00.
    void pickingAWorkingPortClosesTheOldOneFirst() {
        ScriptedBoard firstBoard, secondBoard;
        PanelFixture panel({firstBoard.devicePath(), secondBoard.devicePath()});
        panel.stopTimers();
        TFormMain& w = panel.window();
        pick(w, 1);
        QCOMPARE(openLog(panel.port()),
                 (std::vector<std::string>{"open " + firstBoard.devicePath(), "close",
                                           "open " + secondBoard.devicePath()}));
        firstBoard.clearFrames();
        w.TimerCheckTimer();
        QVERIFY(showsConnected(w));
        QCOMPARE(secondBoard.commands(), std::vector<std::uint8_t>{0x00});
        QVERIFY(firstBoard.frames().empty());
        QVERIFY(panel.boxes().empty());
    }

    // A failed listing shows the EACCES box and stops start-up there: the selector has one entry,
    // none is selected, and no port is opened.
    void aFailedListingIsShownAndStopsTheStartUp() {
        ScriptedBoard board;
        PanelFixture panel({board.devicePath()}, [](ListedPort& p) { p.failListing = true; });
        TFormMain& w = panel.window();
        QCOMPARE(panel.boxes().size(), 1u);
        QCOMPARE(panel.boxes()[0].text, boxTextFor(EACCES));
        QCOMPARE(w.ComboBoxSerial->count(), 1);
        QCOMPARE(w.ComboBoxSerial->currentIndex(), -1);
        QVERIFY(openLog(panel.port()).empty());
    }

    // Error boxes are captured into a local list instead of being shown. The kit factory throws,
    // so the message gets its full stop, both timers are left stopped, and the calls that still
    // run do not crash. Leaving the block destroys the window, and the count still being 1 shows
    // that destruction adds no box. The hook is reset at the end so later tests are not affected.
    void aKitThatCannotBeMadeIsShownAndNothingPolls() {
        std::vector<QString> boxes;
        setErrorBox([&boxes](const QString&, const QString& text) { boxes.push_back(text); });
        {
            TFormMain w([]() -> std::unique_ptr<TKit> { throw std::runtime_error("no kit"); });
            QCOMPARE(boxes, std::vector<QString>{"no kit."});
            QVERIFY(!w.TimerCheck->isActive());
            QVERIFY(!w.TimerSensores->isActive());
            // Handlers that still run fail cleanly at their guards instead of crashing.
            QVERIFY_THROWS_EXCEPTION(std::logic_error, w.UpdateSensorChart());
            w.GroupBoxServo[0]->toggle()->click();
            w.PageControlDemo->setCurrentIndex(TFormMain::kPageSensors);
            w.TimerCheck->start();
            w.TimerSensores->start();
            // Waits two check intervals so each timer started by hand fires at least once against
            // the missing kit.
            QTest::qWait(2 * TFormMain::kCheckIntervalMs);
            QVERIFY(showsDisconnected(w));
        }
        QCOMPARE(boxes.size(), 1u);
        setErrorBox({});
    }

    // A close that fails while the panel shuts down must still show the EIO box.
    void aFailedCloseAtTheEndIsShown() {
        ScriptedBoard board;
        PanelFixture panel({board.devicePath()}, [](ListedPort& p) { p.failClose = true; });
        panel.close();
        QCOMPARE(panel.boxes().size(), 1u);
        QCOMPARE(panel.boxes()[0].text, boxTextFor(EIO));
    }

    // The rows fix which endings get a full stop added: a letter, a digit, an accented letter and
    // a slash do. A full stop, "!", ")" and the empty text are left as they are.
    void errorBoxText_data() {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("shown");
        QTest::newRow("letter") << "Timeout"
                                << "Timeout.";
        QTest::newRow("full stop") << "Done."
                                   << "Done.";
        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("below the stop") << "Ready!"
                                        << "Ready!";
        QTest::newRow("closing bracket") << "(x)"
                                         << "(x)";
        QTest::newRow("slash, above the stop") << "a/"
                                               << "a/.";
        QTest::newRow("digit") << "Error 5"
                               << "Error 5.";
        QTest::newRow("accented letter") << "Operação"
                                         << "Operação.";
    }
    void errorBoxText() {
        QFETCH(QString, message);
        QFETCH(QString, shown);
        QCOMPARE(::errorBoxText(message), shown);
    }

    // The title is the file name without its folder. "DemoKIT.exe" becomes "Demokit",
    // "rqt7100-panel" stays as it is, and a bare name is kept.
    void titleFromPath_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("title");
        QTest::newRow("plain") << "/usr/bin/rqt7100-panel"
                               << "rqt7100-panel";
        QTest::newRow("mixed case with extension") << "/opt/kit/DemoKIT.exe"
                                                   << "Demokit";
        QTest::newRow("no folder") << "Painel"
                                   << "Painel";
    }
    void titleFromPath() {
        QFETCH(QString, path);
        QFETCH(QString, title);
        QCOMPARE(titleFromProgramPath(path), title);
    }

    // On each of the four pages one check sends 0x00. Only on the inputs and outputs page are 0x40
    // and 0x41 added as well. Then, with the board silent and the loop's last page (index 3) still
    // shown, only 0x00 goes out, because the exchange needs the link up.
    void theDigitalExchangeRunsOnlyOnPageThreeWithTheLinkUp() {
        ScriptedBoard board;
        PanelFixture panel({board.devicePath()});
        panel.stopTimers();
        TFormMain& w = panel.window();
        for (int page = 0; page < 4; ++page) {
            w.PageControlDemo->setCurrentIndex(page);
            board.clearFrames();
            w.TimerCheckTimer();
            const auto expected = page == TFormMain::kPageInputsOutputs
                                      ? std::vector<std::uint8_t>{0x00, 0x40, 0x41}
                                      : std::vector<std::uint8_t>{0x00};
            QCOMPARE(board.commands(), expected);
        }
        board.setSilent(true);
        board.clearFrames();
        w.TimerCheckTimer();
        QCOMPARE(board.commands(), std::vector<std::uint8_t>{0x00});
    }
};

QTEST_MAIN(MainWindowTest)
#include "MainWindowTest.moc"
