// The error box: its text and caption, and a kit that cannot be made.
#include <QTabWidget>
#include <QToolButton>
#include <QtTest>
#include <stdexcept>

#include "ErrorBox.h"
#include "LinkStatus.h"
#include "Main.h"
#include "ServoGroup.h"

class ErrorBoxTest : public QObject {
    Q_OBJECT
  private slots:
    // The kit factory throws while the window is being built, so the window must show the
    // exception's text as one box, with a full stop added, and leave both timers stopped. The test
    // then runs the handlers that still fire (a servo toggle, the sensor page, both timers
    // restarted for two check intervals). The window must still show the link as down, and no
    // second box may appear, even when the window is destroyed.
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
            QTest::qWait(2 * TFormMain::kCheckIntervalMs);
            QVERIFY(showsDisconnected(w));
        }
        // This is counted after the inner block closes, so destroying the window must not raise a
        // box either.
        QCOMPARE(boxes.size(), 1u);
        setErrorBox({});
    }

    // The rows fix when a full stop is added: after a letter, a digit, an accented letter or '/',
    // but not on an empty message or after '.', '!' or ')'. In character order '!' sits below '.'
    // and '/' sits just above it.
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

    // The rows agree with a title that drops the folder and the extension, keeps the first
    // character as written and lowers the rest: "/opt/kit/DemoKIT.exe" gives "Demokit".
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
};

QTEST_MAIN(ErrorBoxTest)
#include "ErrorBoxTest.moc"
