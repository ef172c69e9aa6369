// The real window with the virtual kit behind "Kit virtual": every byte goes
// through the serial layer and a pseudo-terminal.
#include <QComboBox>
#include <QLabel>
#include <QScrollBar>
#include <QTabWidget>
#include <QToolButton>
#include <QtTest>

#include "LampPanel.h"
#include "NamedColors.h"
#include "PanelFixture.h"
#include "SensorChart.h"
#include "ServoGroup.h"
#include "VirtualKit.h"
#include "VirtualKitPort.h"

namespace {

// Two runs of the check timer plus 100 ms of slack, so a wait this long spans at least two checks;
// with a 250 ms interval it is 600 ms.
constexpr int kTwoChecksMs = 2 * TFormMain::kCheckIntervalMs + 100;

// Wraps a PanelFixture whose port factory puts a VirtualKitPort around the listed port and keeps a
// raw pointer to it in port. The members must stay in this order: port gets its nullptr first,
// then the fixture's constructor runs the factory that sets it. If port were declared after
// fixture, its initializer would run later and reset the pointer to null. window needs the fixture
// to exist already.
struct Panel {
    VirtualKitPort* port = nullptr;
    PanelFixture fixture;
    TFormMain* window = &fixture.window();

    explicit Panel(std::vector<std::string> systemPorts)
        : fixture(std::move(systemPorts), {}, {VirtualKitPort::kName},
                  [this](std::unique_ptr<ListedPort> listed) {
                      // The returned unique_ptr passes ownership to the fixture, and port only
                      // borrows the object.
                      auto wrapped = std::make_unique<VirtualKitPort>(std::move(listed));
                      port = wrapped.get();
                      return wrapped;
                  }) {}
    // Any error box raised during the test is logged with its caption and text, and then fails the
    // test.
    ~Panel() {
        for (const auto& box : fixture.boxes())
            qWarning() << "error box:" << box.caption << box.text;
        [this] { QVERIFY(fixture.boxes().empty()); }();
    }
    // setCurrentIndex alone does not emit activated, because that signal is meant for user
    // choices, so it is emitted here to run the window's pick handler as a user pick would.
    void pickVirtualKit() {
        const int index =
            static_cast<int>(window->ComboBoxSerial->ports().indexOf(VirtualKitPort::kName));
        window->ComboBoxSerial->setCurrentIndex(index);
        emit window->ComboBoxSerial->activated(index);
    }
};

}  // namespace

class VirtualKitPanelTest : public QObject {
    Q_OBJECT
  private slots:
    // The virtual kit entry always comes after the system ports. With no ports it is the only
    // entry and stays unselected (-1). With one port, that port is selected even though it cannot
    // be opened. In neither case is a virtual kit created.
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

    // This runs the whole path: pick the entry, wait for the link, see the charts fill, loop a
    // digital output back to an input, and drive a servo that the test reads back from the kit's
    // board model.
    void thePanelWorksWithTheVirtualKit() {
        Panel panel({});
        TFormMain& w = *panel.window;
        w.show();
        panel.pickVirtualKit();
        QVERIFY(panel.port->virtualKit() != nullptr);
        QTRY_COMPARE_WITH_TIMEOUT(w.LabelConnected->text(), QString("Conectado"), kTwoChecksMs);

        w.PageControlDemo->setCurrentIndex(TFormMain::kPageSensors);
        // True only when every sensor channel has at least n points, so a single slow channel
        // keeps the wait going.
        auto allSeriesHave = [&w](std::size_t n) {
            for (int i = 0; i < kSensorChannels; ++i)
                if (w.ChartSensores->pointCount(i) < n) return false;
            return true;
        };
        QTRY_VERIFY_WITH_TIMEOUT(allSeriesHave(5), 2000);

        w.PageControlDemo->setCurrentIndex(TFormMain::kPageInputsOutputs);
        // The test expects a click on output LED 4 to light input LED 4 within two checks, while
        // input 3 stays dark.
        QTest::mouseClick(w.PanelSaidaDigitalILed[4], Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(w.PanelEntradaDigitalILed[4]->isLit(), kTwoChecksMs);
        QVERIFY(!w.PanelEntradaDigitalILed[3]->isLit());

        // Servo group 1 is matched with board servo 1. Position and on-state are read directly
        // from the board model, not from the widgets.
        ServoGroup& servo = *w.GroupBoxServo[1];
        QTest::mouseClick(servo.toggle(), Qt::LeftButton);
        servo.position()->setValue(200);
        const BoardModel::Servo seen = panel.port->virtualKit()->board().servo(1);
        QVERIFY(seen.on);
        QCOMPARE(int(seen.position), 200);
        QTest::mouseClick(servo.toggle(), Qt::LeftButton);
        QVERIFY(!panel.port->virtualKit()->board().servo(1).on);
    }
};

QTEST_MAIN(VirtualKitPanelTest)
#include "VirtualKitPanelTest.moc"
