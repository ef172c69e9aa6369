// The inputs-and-outputs page: output lamps, the digital exchange, the input
// lamps and the six servo groups.
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTabWidget>
#include <QToolButton>
#include <QtTest>

#include "LampPanel.h"
#include "NamedColors.h"
#include "PanelFixture.h"
#include "ScriptedBoard.h"
#include "ServoGroup.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// One panel on the inputs-and-outputs page, linked to a scripted board. Each test builds a fresh
// one.
struct InputsOutputsPage {
    ScriptedBoard board;
    // Members are initialised in declaration order, so the board exists before the fixture takes
    // its device path, and the fixture exists before w refers to its window. Reordering these
    // three would use objects that are not yet built.
    PanelFixture fixture{{board.devicePath()}};
    TFormMain& w = fixture.window();

    InputsOutputsPage() {
        fixture.stopTimers();
        w.PageControlDemo->setCurrentIndex(TFormMain::kPageInputsOutputs);
        w.show();
        // Frames sent while the fixture started up are dropped, so sent() reports only what the
        // test itself causes.
        board.clearFrames();
    }
    void clickOutput(int lamp) { QTest::mouseClick(w.PanelSaidaDigitalILed[lamp], Qt::LeftButton); }
    // The lamps lit lime; a lamp neither lime nor green fails the test.
    std::uint8_t litMask(const std::array<LampPanel*, 8>& lamps) const {
        // Bit i is set when lamp i is lime. For example, lamps 0 and 7 lime and the rest green
        // give 0x81.
        std::uint8_t mask = 0;
        for (int i = 0; i < 8; ++i) {
            const QColor c = lamps[i]->color();
            if (c == clLime) mask |= static_cast<std::uint8_t>(1 << i);
            // QVERIFY returns from the function it sits in, which a function returning a mask
            // cannot do. The lambda records the failure and lets the loop go on.
            [&] {
                QVERIFY2(c == clLime || c == clGreen,
                         qPrintable(QString("lamp %1 is %2").arg(i).arg(c.name())));
            }();
        }
        return mask;
    }
    // The wire bytes of every frame since the last look, then forgets them.
    std::vector<Bytes> sent() {
        std::vector<Bytes> out;
        for (const auto& f : board.frames()) out.push_back(wireBytes(f));
        board.clearFrames();
        return out;
    }
    ServoGroup& servo(int n) { return *w.GroupBoxServo[n]; }
};

// The widget that Tab moves to from w.
QWidget* nextTabStop(QWidget* w) {
    // This follows the focus chain until it comes back to w and skips widgets that take no Tab
    // focus or are hidden in the window. If there is no other stop, w itself is returned.
    for (QWidget* next = w->nextInFocusChain(); next != w; next = next->nextInFocusChain())
        if ((next->focusPolicy() & Qt::TabFocus) && next->isVisibleTo(w->window())) return next;
    return w;
}

// These are the frames as the tests expect them on the wire. One exchange sends a ping, a read,
// then a write whose last byte is the output mask.
const Bytes kPing{0xF0, 0x00};
const Bytes kRead{0xF0, 0x40, 0x00};
Bytes write(std::uint8_t mask) {
    return {0xF0, 0x41, 0x00, mask};
}

}  // namespace

// This lets Bytes, and lists of it, serve as test-data column types.
Q_DECLARE_METATYPE(Bytes)

class InputsOutputsPageTest : public QObject {
    Q_OBJECT
  private slots:
    void clicksToggleOutputBits_data() {
        QTest::addColumn<QList<int>>("clicks");
        QTest::addColumn<int>("mask");
        QTest::newRow("5") << QList<int>{5} << 0x20;
        QTest::newRow("5, 5") << QList<int>{5, 5} << 0x00;
        // Lamp 3 is clicked twice and goes back off, so only bits 0 and 7 remain: 0x01 | 0x80 =
        // 0x81.
        QTest::newRow("0, 3, 3, 7") << QList<int>{0, 3, 3, 7} << 0x81;
        QTest::newRow("all") << QList<int>{0, 1, 2, 3, 4, 5, 6, 7} << 0xFF;
    }
    void clicksToggleOutputBits() {
        QFETCH(QList<int>, clicks);
        QFETCH(int, mask);
        InputsOutputsPage p;
        for (int lamp : clicks) p.clickOutput(lamp);
        QCOMPARE(int(p.w.digitalOutputs()), mask);
        QCOMPARE(int(p.litMask(p.w.PanelSaidaDigitalILed)), mask);
        // A click only changes the held mask. The frame goes out at the next exchange.
        QVERIFY(p.sent().empty());  // a click sends nothing by itself
    }

    void onlyTheMaskHeldAtTheNextExchangeIsSent() {
        InputsOutputsPage p;
        // Lamp 1 toggles on and back off, so the exchange writes only bit 2, 0x04.
        for (int lamp : {1, 2, 1}) p.clickOutput(lamp);
        p.w.TimerCheckTimer();
        QCOMPARE(p.sent(), (std::vector<Bytes>{kPing, kRead, write(0x04)}));
    }

    void clicksWhileTheKitIsAbsentGoOutOnceItAnswers() {
        InputsOutputsPage p;
        p.board.setSilent(true);
        p.clickOutput(0);
        QCOMPARE(int(p.litMask(p.w.PanelSaidaDigitalILed)), 0x01);
        p.w.TimerCheckTimer();
        // With no answer to the ping, the exchange stops there. The output held since the click
        // waits for the next exchange that is answered.
        QCOMPARE(p.sent(), std::vector<Bytes>{kPing});
        p.board.setSilent(false);
        p.w.TimerCheckTimer();
        QCOMPARE(p.sent(), (std::vector<Bytes>{kPing, kRead, write(0x01)}));
    }

    void inputLampsShowTheInputByte_data() {
        QTest::addColumn<int>("input");
        QTest::newRow("0x81") << 0x81;
        QTest::newRow("0xFF") << 0xFF;
        QTest::newRow("0x00") << 0x00;
        QTest::newRow("0x5A") << 0x5A;
    }
    void inputLampsShowTheInputByte() {
        QFETCH(int, input);
        InputsOutputsPage p;
        // Every bit starts opposite to the target, so each lamp has to change. For input 0x81 the
        // board first reports 0x7E.
        p.board.setInputByte(static_cast<std::uint8_t>(0xFF ^ input));  // something else first
        p.w.TimerCheckTimer();
        p.board.setInputByte(static_cast<std::uint8_t>(input));
        p.w.TimerCheckTimer();
        QCOMPARE(int(p.litMask(p.w.PanelEntradaDigitalILed)), input);
        QCOMPARE(int(p.w.digitalInputs()), input);
    }

    void aFailedReadKeepsTheLampsAndStillWrites() {
        InputsOutputsPage p;
        p.board.setInputByte(0x81);
        p.w.TimerCheckTimer();
        p.clickOutput(4);
        p.board.setInputByte(0xFF);
        // This makes the read fail (0x40 is kRead's command byte). The board's new input byte 0xFF
        // is therefore never shown.
        p.board.setFailing({0x40});
        // This discards the frames from the first exchange, so the next comparison sees only the
        // failing exchange.
        p.sent();
        p.w.TimerCheckTimer();
        QCOMPARE(int(p.litMask(p.w.PanelEntradaDigitalILed)), 0x81);
        // The write still goes out after the failed read, carrying lamp 4's bit, 0x10.
        QCOMPARE(p.sent(), (std::vector<Bytes>{kPing, kRead, write(0x10)}));
        p.board.setSilent(true);  // losing the link does not clear them either
        p.w.TimerCheckTimer();
        QCOMPARE(int(p.litMask(p.w.PanelEntradaDigitalILed)), 0x81);
    }

    void aSenderWithAnotherNameTogglesChannelZero() {
        InputsOutputsPage p;
        QObject stranger;
        // The name differs from the lamp's name only in case. An exact comparison does not match
        // it, so the handler falls back to channel 0 and the mask becomes 0x01.
        stranger.setObjectName("panelsaidadigitaliled5");  // the comparison is exact
        p.w.PanelSaidaDigitalILed0Click(&stranger);
        QCOMPARE(int(p.w.digitalOutputs()), 0x01);
        p.w.PanelSaidaDigitalILed0Click(p.w.PanelSaidaDigitalILed[6]);
        // Passing the real lamp 6 toggles bit 6 on top of bit 0: 0x01 | 0x40 = 0x41.
        QCOMPARE(int(p.w.digitalOutputs()), 0x41);
    }

    // Tab runs through the output lamps, then each servo's scroll bar, "<<", ">>"
    // and toggle, from servo I to servo VI; the input lamps only show.
    void tabRunsThroughTheOutputsThenTheServosInOrder() {
        InputsOutputsPage p;
        // The input lamps must take no focus, or Tab would stop on them.
        for (auto* lamp : p.w.PanelEntradaDigitalILed) QCOMPARE(lamp->focusPolicy(), Qt::NoFocus);
        QWidget* expected = p.w.PanelSaidaDigitalILed[0];
        for (auto* lamp : p.w.PanelSaidaDigitalILed) {
            QCOMPARE(expected, static_cast<QWidget*>(lamp));
            expected = nextTabStop(lamp);
        }
        // Servo n's scroll bar must be the stop after servo n-1's toggle, or after the last output
        // lamp when n is 0.
        for (int n = 0; n < TFormMain::kServos; ++n) {
            QCOMPARE(expected, static_cast<QWidget*>(p.servo(n).position()));
            QCOMPARE(nextTabStop(p.servo(n).position()), p.servo(n).antiClockwise());
            QCOMPARE(nextTabStop(p.servo(n).antiClockwise()), p.servo(n).clockwise());
            QCOMPARE(nextTabStop(p.servo(n).clockwise()), p.servo(n).toggle());
            expected = nextTabStop(p.servo(n).toggle());
        }
        // Object names use Roman numerals that count from one, so "III" is index 2 and "VI" is
        // index 5.
        QCOMPARE(p.w.findChild<QScrollBar*>("ScrollBarServoIIIPosicao"), p.servo(2).position());
        QCOMPARE(p.w.findChild<QToolButton*>("SpeedButtonServoVILigar"), p.servo(5).toggle());
        QCOMPARE(p.servo(2).title(), QString("Servo III"));
    }

    // The scroll bar's tooltip tells its position as a number and follows it.
    void scrollBarTooltipShowsThePosition_data() {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("tooltip");
        QTest::newRow("at start") << ""
                                  << "Posição: 0";
        QTest::newRow(">>") << ">>"
                            << "Posição: 255";
        // Clicking the trough moves the bar one step, from 0 to 1, as the Right key does.
        QTest::newRow("a trough click") << "trough"
                                        << "Posição: 1";
        QTest::newRow("the End key") << "End"
                                     << "Posição: 255";
        QTest::newRow("the Right key, then <<") << "Right <<"
                                                << "Posição: 0";
    }
    void scrollBarTooltipShowsThePosition() {
        QFETCH(QString, action);
        QFETCH(QString, tooltip);
        InputsOutputsPage p;
        ServoGroup& g = p.servo(3);
        QScrollBar* bar = g.position();
        const QPoint middle = bar->rect().center();
        if (action == ">>") QTest::mouseClick(g.clockwise(), Qt::LeftButton);
        // A click 30 pixels from the right end lands in the trough past the handle, which starts
        // at 0.
        if (action == "trough")
            QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(bar->width() - 30, middle.y()));
        if (action == "End") QTest::keyClick(bar, Qt::Key_End);
        if (action == "Right <<") {
            QTest::keyClick(bar, Qt::Key_Right);
            // This checks the intermediate value, so the final "Posição: 0" is known to come from
            // "<<" and not from a bar that never moved.
            QCOMPARE(bar->toolTip(), QString("Posição: 1"));
            QTest::mouseClick(g.antiClockwise(), Qt::LeftButton);
        }
        QCOMPARE(bar->toolTip(), tooltip);
    }

    void servoControls_data() {
        QTest::addColumn<int>("servo");
        QTest::addColumn<QStringList>("actions");
        QTest::addColumn<QList<Bytes>>("sent");
        // In these frames the third byte is the servo's index and the fourth is its position.
        // Switching III on sends its position 0, and switching it off sends a shorter frame with
        // only the index.
        QTest::newRow("III on at 0, then off")
            << 2 << QStringList{"toggle", "toggle"}
            << QList<Bytes>{{0xF0, 0x42, 0x02, 0x00}, {0xF0, 0x43, 0x02}};
        QTest::newRow("V off: >> sends nothing, switching on sends 255")
            << 4 << QStringList{">>", "toggle"} << QList<Bytes>{{0xF0, 0x42, 0x04, 0xFF}};
        QTest::newRow("I on at 255: >> again sends nothing, << sends 0")
            << 0 << QStringList{">>", "toggle", ">>", "<<"}
            << QList<Bytes>{{0xF0, 0x42, 0x00, 0xFF}, {0xF0, 0x42, 0x00, 0x00}};
        QTest::newRow("VI on: one trough click sends the new value")
            << 5 << QStringList{"toggle", "trough"}
            << QList<Bytes>{{0xF0, 0x42, 0x05, 0x00}, {0xF0, 0x42, 0x05, 0x01}};
        // While the servo is off, the bar moves but no frame is sent.
        QTest::newRow("II off: moving sends nothing")
            << 1 << QStringList{"trough", ">>", "<<"} << QList<Bytes>{};
    }
    void servoControls() {
        QFETCH(int, servo);
        QFETCH(QStringList, actions);
        QFETCH(QList<Bytes>, sent);
        InputsOutputsPage p;
        ServoGroup& g = p.servo(servo);
        for (const QString& action : actions) {
            if (action == "toggle") QTest::mouseClick(g.toggle(), Qt::LeftButton);
            if (action == ">>") QTest::mouseClick(g.clockwise(), Qt::LeftButton);
            if (action == "<<") QTest::mouseClick(g.antiClockwise(), Qt::LeftButton);
            if (action == "trough") {
                QScrollBar* bar = g.position();
                QTest::mouseClick(bar, Qt::LeftButton, {},
                                  QPoint(bar->width() - 30, bar->height() / 2));
            }
        }
        const auto frames = p.sent();
        // The vector is copied into a QList to match the column's type.
        QCOMPARE(QList<Bytes>(frames.begin(), frames.end()), sent);
    }

    void focusedScrollBarMovesByKeyOneChangeAPress_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("value");  // from 100
        QTest::newRow("Right") << int(Qt::Key_Right) << 101;
        QTest::newRow("Left") << int(Qt::Key_Left) << 99;
        // Page Up and Page Down move one step, as the arrow keys do.
        QTest::newRow("Page Up") << int(Qt::Key_PageUp) << 101;
        QTest::newRow("Page Down") << int(Qt::Key_PageDown) << 99;
        QTest::newRow("Home") << int(Qt::Key_Home) << 0;
        QTest::newRow("End") << int(Qt::Key_End) << 255;
    }
    void focusedScrollBarMovesByKeyOneChangeAPress() {
        QFETCH(int, key);
        QFETCH(int, value);
        InputsOutputsPage p;
        p.w.show();
        p.w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&p.w));
        ServoGroup& g = p.servo(1);
        // The servo is switched on first, so the key's move is sent. The frames from switching on
        // and from setValue are then discarded by sent().
        QTest::mouseClick(g.toggle(), Qt::LeftButton);
        g.position()->setValue(100);
        p.sent();
        // This grab is taken before focus, to compare with the focused bar below.
        const QImage unfocused = g.position()->grab().toImage();
        g.position()->setFocus();
        QSignalSpy changes(g.position(), &QScrollBar::valueChanged);
        QTest::keyClick(g.position(), static_cast<Qt::Key>(key));
        QCOMPARE(g.position()->value(), value);
        // Each press must cause exactly one value change and therefore one frame.
        QCOMPARE(changes.count(), 1);
        QCOMPARE(p.sent(),
                 (std::vector<Bytes>{{0xF0, 0x42, 0x01, static_cast<std::uint8_t>(value)}}));
        // The focused bar shows it: the bar is drawn differently with the value put back.
        g.position()->setValue(100);
        QVERIFY(g.position()->hasFocus());
        QVERIFY(g.position()->grab().toImage() != unfocused);
    }

    void togglesAreIndependentAndWorkWithoutTheKit() {
        InputsOutputsPage p;
        p.board.setSilent(true);
        QTest::mouseClick(p.servo(3).toggle(), Qt::LeftButton);
        for (int n = 0; n < TFormMain::kServos; ++n) {
            QToolButton* t = p.servo(n).toggle();
            const bool on = n == 3;
            QCOMPARE(t->isChecked(), on);
            QCOMPARE(t->text(), QString(on ? "Ligado" : "Desligado"));
            QCOMPARE(t->palette().color(QPalette::ButtonText), on ? clGreen : clRed);
        }
        // The frame is tried even though the board is silent. No error box is shown.
        QCOMPARE(p.sent(), (std::vector<Bytes>{{0xF0, 0x42, 0x03, 0x00}}));  // tried, unanswered
        QVERIFY(p.fixture.boxes().empty());
        // A second click switches servo IV back off, without the kit.
        QTest::mouseClick(p.servo(3).toggle(), Qt::LeftButton);
        QCOMPARE(p.servo(3).toggle()->text(), QString("Desligado"));
    }
};

QTEST_MAIN(InputsOutputsPageTest)
#include "InputsOutputsPageTest.moc"
