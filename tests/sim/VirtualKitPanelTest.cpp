// The real window with the virtual kit behind "Kit virtual": every byte goes
// through the serial layer and a pseudo-terminal.
#include <QComboBox>
#include <QLabel>
#include <QScrollBar>
#include <QTabWidget>
#include <QToolButton>
#include <QtTest>

#include "Colors.h"
#include "ErrorBox.h"
#include "LampPanel.h"
#include "ListedPort.h"
#include "Main.h"
#include "SensorChart.h"
#include "ServoGroup.h"
#include "VirtualKit.h"
#include "VirtualKitPort.h"

namespace {

// Two check intervals plus 100 ms of slack: a wait this long still covers a full check that starts
// just after one already under way.
constexpr int kTwoChecksMs = 2 * TFormMain::kCheckIntervalMs + 100;

// A real window whose kit speaks through a VirtualKitPort around a ListedPort, so the selector
// offers the given system ports followed by the virtual entry.
struct Panel {
    VirtualKitPort* port = nullptr;
    std::unique_ptr<TFormMain> window;

    explicit Panel(std::vector<std::string> systemPorts) {
        // Set before the window is built, so a box raised during start-up already fails the test.
        setErrorBox([](const QString& caption, const QString& text) {
            QFAIL(qPrintable("error box: " + caption + ": " + text));
        });
        window = std::make_unique<TFormMain>(
            [this, systemPorts] {
                auto p =
                    std::make_unique<VirtualKitPort>(std::make_unique<ListedPort>(systemPorts));
                port = p.get();
                return std::make_unique<TKit>(std::move(p));
            },
            QStringList{VirtualKitPort::kName});
    }
    ~Panel() {
        // The window goes first, so a box raised while it is torn down still fails the test
        // instead of blocking.
        window.reset();
        setErrorBox({});
    }
    // Qt emits activated only on user interaction, so the pick is imitated by setting the index
    // and emitting the signal by hand.
    void pickVirtualKit() {
        const int index = window->ComboBoxSerial->findText(VirtualKitPort::kName);
        window->ComboBoxSerial->setCurrentIndex(index);
        emit window->ComboBoxSerial->activated(index);
    }
};

}  // namespace

class VirtualKitPanelTest : public QObject {
    Q_OBJECT
  private slots:
    // No virtual kit is made at start-up: with no system ports nothing is selected (-1), and with
    // one the real port at index 0 is.
    void isOfferedLastAndNeverChosenAtStartUp() {
        Panel none({});
        QCOMPARE(none.window->ComboBoxSerial->count(), 1);
        QCOMPARE(none.window->ComboBoxSerial->itemText(0), QString("Kit virtual"));
        QCOMPARE(none.window->ComboBoxSerial->currentIndex(), -1);
        QVERIFY(none.port->virtualKit() == nullptr);

        Panel one({"/dev/rqt7100-no-such-port"});
        QCOMPARE(one.window->ComboBoxSerial->count(), 2);
        QCOMPARE(one.window->ComboBoxSerial->itemText(1), QString("Kit virtual"));
        QCOMPARE(one.window->ComboBoxSerial->currentIndex(), 0);
        QVERIFY(one.port->virtualKit() == nullptr);
    }

    // Runs on the window's own timers, so every step waits with a QTRY timeout rather than calling
    // the handlers.
    void thePanelWorksWithTheVirtualKit() {
        Panel panel({});
        TFormMain& w = *panel.window;
        w.show();
        panel.pickVirtualKit();
        QVERIFY(panel.port->virtualKit() != nullptr);
        QTRY_COMPARE_WITH_TIMEOUT(w.LabelConnected->text(), QString("Conectado"), kTwoChecksMs);

        w.PageControlDemo->setCurrentIndex(TFormMain::kPageSensors);
        // True only once every sensor channel has at least n points.
        auto allSeriesHave = [&w](std::size_t n) {
            for (int i = 0; i < kSensorChannels; ++i)
                if (w.ChartSensores->pointCount(i) < n) return false;
            return true;
        };
        QTRY_VERIFY_WITH_TIMEOUT(allSeriesHave(5), 2000);

        w.PageControlDemo->setCurrentIndex(TFormMain::kPageInputsOutputs);
        QTest::mouseClick(w.PanelSaidaDigitalILed[4], Qt::LeftButton);
        // The test expects output 4 to come back on input 4 and on no neighbour, as checked for
        // input 3.
        QTRY_VERIFY_WITH_TIMEOUT(w.PanelEntradaDigitalILed[4]->isLit(), kTwoChecksMs);
        QVERIFY(!w.PanelEntradaDigitalILed[3]->isLit());

        ServoGroup& servo = *w.GroupBoxServo[1];
        QTest::mouseClick(servo.toggle(), Qt::LeftButton);
        servo.position()->setValue(200);
        // Read straight after the clicks and setValue with no wait: the test requires each servo
        // change to reach the board before these calls return.
        const BoardModel::Servo seen = panel.port->virtualKit()->board().servo(1);
        QVERIFY(seen.on);
        QCOMPARE(int(seen.position), 200);
        QTest::mouseClick(servo.toggle(), Qt::LeftButton);
        QVERIFY(!panel.port->virtualKit()->board().servo(1).on);
    }
};

QTEST_MAIN(VirtualKitPanelTest)
#include "VirtualKitPanelTest.moc"
