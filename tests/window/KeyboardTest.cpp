// The window from the keyboard alone: Tab reaches every control of every page,
// each tells a screen reader its name, and the output lamps, the servo toggles
// and the window width are worked by keys through their handlers, with a frame
// that shows where the focus is.
#include <QAccessible>
#include <QLineEdit>
#include <QTabWidget>
#include <QToolButton>
#include <QtTest>
#include <map>

#include "LampPanel.h"
#include "PanelFixture.h"
#include "ScriptedBoard.h"
#include "ServoGroup.h"
#include "UpDown.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

struct KeyboardPanel {
    ScriptedBoard board;
    PanelFixture fixture{{board.devicePath()}};
    TFormMain& w = fixture.window();

    KeyboardPanel() {
        fixture.stopTimers();
        w.show();
        w.activateWindow();
    }
    QWidget* focused() const { return QApplication::focusWidget(); }
    void tab() { QTest::keyClick(focused(), Qt::Key_Tab); }
    // Tabs from the port selector until the named control has the focus; false
    // when a whole round of the page goes by without it.
    bool tabTo(const QString& name) {
        w.ComboBoxSerial->setFocus(Qt::TabFocusReason);
        for (int i = 0; i < 200 && focused()->objectName() != name; ++i) {
            tab();
            if (focused() == w.ComboBoxSerial) return false;
        }
        return focused()->objectName() == name;
    }
    std::vector<Bytes> sent() {
        std::vector<Bytes> out;
        for (const auto& f : board.frames()) out.push_back(wireBytes(f));
        board.clearFrames();
        return out;
    }
};

// A key held down, in the lists of keys below: its code negated.
int held(Qt::Key key) {
    return -int(key);
}

// Presses the key and holds it while the keyboard repeats it five times (each
// repeat a release and a press that say so), then lets it go: six presses, so
// that a control switched by each would end as it was.
void holdKey(QWidget* w, Qt::Key key) {
    const QString text(QChar(QTest::keyToAscii(key)));
    QTest::simulateEvent(w, true, key, Qt::NoModifier, text, false);
    for (int i = 0; i < 5; ++i) {
        QTest::simulateEvent(w, false, key, Qt::NoModifier, text, true);
        QTest::simulateEvent(w, true, key, Qt::NoModifier, text, true);
    }
    QTest::simulateEvent(w, false, key, Qt::NoModifier, text, false);
}

QAccessibleInterface* accessible(QWidget* w) {
    return QAccessible::queryAccessibleInterface(w);
}

QString accessibleName(QWidget* w) {
    QAccessibleInterface* a = accessible(w);
    return a ? a->text(QAccessible::Name) : QString();
}

}  // namespace

Q_DECLARE_METATYPE(Bytes)

class KeyboardTest : public QObject {
    Q_OBJECT
  private slots:
    // One round of Tab from the port selector on each page: every control it
    // reaches has a name for a screen reader, and the page's own controls of the
    // set that had no key (lamps, toggles, window width) are among them, each
    // drawn with a focus frame while it has the focus.
    void tabReachesEveryControlAndEachHasAName_data() {
        QTest::addColumn<int>("page");
        QTest::addColumn<QStringList>("required");
        QStringList inputsOutputs;
        for (int i = 0; i < 8; ++i) inputsOutputs << QString("PanelSaidaDigitalILed%1").arg(i);
        for (const char* n : {"I", "II", "III", "IV", "V", "VI"})
            inputsOutputs << QString("ScrollBarServo%1Posicao").arg(n)
                          << QString("ButtonServo%1AntiHorario").arg(n)
                          << QString("ButtonServo%1Horario").arg(n)
                          << QString("SpeedButtonServo%1Ligar").arg(n);
        QTest::newRow("introduction") << 0 << QStringList{"ComboBoxSerial"};
        QTest::newRow("kit") << 1 << QStringList{"ComboBoxSerial", "MemoLegenda"};
        QTest::newRow("sensors") << 2
                                 << QStringList{"ComboBoxSerial",        "CheckBoxSensor0",
                                                "CheckBoxSensor7",       "RadioButtonSensorJanela",
                                                "UpDownSensoresJanela",  "ButtonSensoresPausar",
                                                "ButtonSensoresExportar"};
        QTest::newRow("inputs and outputs") << 3 << inputsOutputs;
    }
    void tabReachesEveryControlAndEachHasAName() {
        QFETCH(int, page);
        QFETCH(QStringList, required);
        KeyboardPanel p;
        QVERIFY(QTest::qWaitForWindowActive(&p.w));
        p.w.PageControlDemo->setCurrentIndex(page);
        const QStringList framed{"PanelSaidaDigitalILed3", "SpeedButtonServoIVLigar",
                                 "UpDownSensoresJanela"};
        std::map<QString, QImage> unfocused;
        for (const QString& name : framed)
            if (auto* c = p.w.findChild<QWidget*>(name); c && c->isVisible())
                unfocused[name] = c->grab().toImage();
        p.w.ComboBoxSerial->setFocus(Qt::TabFocusReason);
        QStringList reached;
        do {
            QWidget* at = p.focused();
            QVERIFY(at);
            reached << at->objectName();
            QVERIFY2(!accessibleName(at).isEmpty(),
                     qPrintable(QString("%1 (%2) has no accessible name")
                                    .arg(at->objectName(), at->metaObject()->className())));
            if (unfocused.count(at->objectName()))
                QVERIFY2(at->grab().toImage() != unfocused[at->objectName()],
                         qPrintable(at->objectName() + " shows no focus"));
            p.tab();
        } while (p.focused() != p.w.ComboBoxSerial && reached.size() < 200);
        for (const QString& name : required)
            QVERIFY2(reached.contains(name), qPrintable(name + " is not reached by Tab"));
    }

    // Reached by Tab, a control is worked by keys through its handler.
    void keysWorkTheControls_data() {
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QList<int>>("keys");
        QTest::addColumn<int>("outputs");    // the output mask after the keys, or -1
        QTest::addColumn<QString>("focus");  // the control that has the focus after them
        QTest::addColumn<QString>("edit");   // the window width shown, or empty
        QTest::addColumn<QList<Bytes>>("sent");
        const int io = TFormMain::kPageInputsOutputs, sensors = TFormMain::kPageSensors;
        QTest::newRow("Space switches output 5 on")
            << io << "PanelSaidaDigitalILed5" << QList<int>{Qt::Key_Space} << 0x20
            << "PanelSaidaDigitalILed5"
            << "" << QList<Bytes>{};
        QTest::newRow("Space twice switches it off again")
            << io << "PanelSaidaDigitalILed5" << QList<int>{Qt::Key_Space, Qt::Key_Space} << 0
            << "PanelSaidaDigitalILed5"
            << "" << QList<Bytes>{};
        QTest::newRow("Space held down switches output 5 on once")
            << io << "PanelSaidaDigitalILed5" << QList<int>{held(Qt::Key_Space)} << 0x20
            << "PanelSaidaDigitalILed5"
            << "" << QList<Bytes>{};
        QTest::newRow("Space held down switches servo III on once")
            << io << "SpeedButtonServoIIILigar" << QList<int>{held(Qt::Key_Space)} << -1
            << "SpeedButtonServoIIILigar"
            << "" << QList<Bytes>{{0xF0, 0x42, 0x02, 0x00}};
        QTest::newRow("arrows move along the row, Space switches the lamp reached")
            << io << "PanelSaidaDigitalILed0"
            << QList<int>{Qt::Key_Right, Qt::Key_Right, Qt::Key_Right, Qt::Key_Left, Qt::Key_Space}
            << 0x04 << "PanelSaidaDigitalILed2"
            << "" << QList<Bytes>{};
        QTest::newRow("Left at lamp 0 stays there")
            << io << "PanelSaidaDigitalILed0" << QList<int>{Qt::Key_Left, Qt::Key_Space} << 0x01
            << "PanelSaidaDigitalILed0"
            << "" << QList<Bytes>{};
        QTest::newRow("Space switches servo III on, and off")
            << io << "SpeedButtonServoIIILigar" << QList<int>{Qt::Key_Space, Qt::Key_Space} << -1
            << "SpeedButtonServoIIILigar"
            << "" << QList<Bytes>{{0xF0, 0x42, 0x02, 0x00}, {0xF0, 0x43, 0x02}};
        QTest::newRow("Up widens the window by one step")
            << sensors << "UpDownSensoresJanela" << QList<int>{Qt::Key_Up} << -1
            << "UpDownSensoresJanela"
            << "125" << QList<Bytes>{};
        QTest::newRow("Page Up by ten, Down by one")
            << sensors << "UpDownSensoresJanela" << QList<int>{Qt::Key_PageUp, Qt::Key_Down} << -1
            << "UpDownSensoresJanela"
            << "325" << QList<Bytes>{};
    }
    void keysWorkTheControls() {
        QFETCH(int, page);
        QFETCH(QString, control);
        QFETCH(QList<int>, keys);
        QFETCH(int, outputs);
        QFETCH(QString, focus);
        QFETCH(QString, edit);
        QFETCH(QList<Bytes>, sent);
        KeyboardPanel p;
        QVERIFY(QTest::qWaitForWindowActive(&p.w));
        p.w.PageControlDemo->setCurrentIndex(page);
        QVERIFY2(p.tabTo(control), qPrintable(control));
        p.sent();
        for (int key : keys)
            if (key < 0)
                holdKey(p.focused(), static_cast<Qt::Key>(-key));
            else
                QTest::keyClick(p.focused(), static_cast<Qt::Key>(key));
        if (outputs >= 0) {
            QCOMPARE(int(p.w.digitalOutputs()), outputs);
            for (int i = 0; i < 8; ++i)
                QCOMPARE(p.w.PanelSaidaDigitalILed[i]->isLit(), bool(outputs & (1 << i)));
        }
        QCOMPARE(p.focused()->objectName(), focus);
        if (!edit.isEmpty()) QCOMPARE(p.w.EditSensoresJanela->text(), edit);
        const auto frames = p.sent();
        QCOMPARE(QList<Bytes>(frames.begin(), frames.end()), sent);
    }

    // What a screen reader is told of the controls that had no key: what each
    // is, its name in the window's language, and its state.
    void screenReadersSeeWhatEachControlIs() {
        KeyboardPanel p;
        LampPanel* output = p.w.PanelSaidaDigitalILed[5];
        QCOMPARE(accessible(output)->role(), QAccessible::CheckBox);
        QCOMPARE(accessibleName(output), QString("Saída digital 5"));
        QVERIFY(!accessible(output)->state().checked);
        QAccessibleActionInterface* actions = accessible(output)->actionInterface();
        QVERIFY(actions);
        actions->doAction(QAccessibleActionInterface::toggleAction());
        QCOMPARE(int(p.w.digitalOutputs()), 0x20);  // through the lamps' handler
        QVERIFY(accessible(output)->state().checked);

        LampPanel* input = p.w.PanelEntradaDigitalILed[2];
        QCOMPARE(accessible(input)->role(), QAccessible::CheckBox);
        QVERIFY(accessible(input)->state().readOnly);
        QCOMPARE(accessibleName(input), QString("Entrada digital 2"));

        QToolButton* toggle = p.w.GroupBoxServo[0]->toggle();
        QCOMPARE(accessible(toggle)->role(), QAccessible::CheckBox);  // Qt's for a latching button
        QVERIFY(accessible(toggle)->state().checkable);
        QCOMPARE(accessibleName(toggle), QString("Ligar servo I"));

        UpDown* width = p.w.UpDownSensoresJanela;
        QCOMPARE(accessible(width)->role(), QAccessible::SpinBox);
        QCOMPARE(accessibleName(width), QString("Largura da janela"));
        QAccessibleValueInterface* value = accessible(width)->valueInterface();
        QVERIFY(value);
        QCOMPARE(value->currentValue().toInt(), 100);
        value->setCurrentValue(600);
        QCOMPARE(width->position(), 600);
        QCOMPARE(p.w.EditSensoresJanela->text(), QString("600"));  // through its handler
    }
};

QTEST_MAIN(KeyboardTest)
#include "KeyboardTest.moc"
