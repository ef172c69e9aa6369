// Keys and what they do, from where the focus is: the chart's cursor, zoom and
// menu, and its measuring cursors; the buttons' Alt keys in both of the pause's states; Ctrl+Tab
// from any control, the port selector included; Enter on an output lamp, held or not; Esc and
// Ctrl+W in a recording's viewer. And the lamps' focus ring, which must stand out on lime and on
// green alike.
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QtTest>

#include "ChartCursor.h"
#include "CursorTip.h"
#include "LampPanel.h"
#include "MeasureCursors.h"
#include "PanelFixture.h"
#include "RecordingViewer.h"
#include "SensorChart.h"

namespace {

// The rows' numbers follow from it: with samples 0 to 200, Right first shows the cursor at 100,
// the middle one, and every move to the right stops at 200.
constexpr int kSamples = 201;  // on the chart, numbered 0 to 200

// One key of a row: its code and modifiers, and whether it is held down while
// the keyboard repeats it.
struct Key {
    // The key code and its modifiers packed into one int by QKeyCombination::toCombined(). This
    // lets a row's keys be compared as plain ints, as keysCloseTheViewer does with Right.
    int combined;
    bool held = false;
};
// Leaves held at false, so send() gives one ordinary click with the modifiers.
Key press(QKeyCombination keys) {
    return {keys.toCombined()};
}
// Takes a bare key, so a held key never carries modifiers, not even the keypad's.
Key hold(Qt::Key key) {
    return {QKeyCombination(key).toCombined(), true};
}

// Sends one click for a plain key. For a held key it sends a press, then five auto-repeated
// release and press pairs, then the final release: six presses in all. The text is always a
// carriage return, as Return and Enter give; those are the only keys held in the rows.
void send(QWidget* to, const Key& key) {
    const auto combination = QKeyCombination::fromCombined(key.combined);
    if (!key.held) {
        QTest::keyClick(to, combination.key(), combination.keyboardModifiers());
        return;
    }
    // Pressed, repeated five times (each repeat a release and a press that say
    // so), then let go.
    for (int i = 0; i < 6; ++i) {
        // Each repeat after the first is preceded by its own auto-repeat release, as a repeating
        // keyboard reports it.
        if (i > 0) QTest::simulateEvent(to, false, combination.key(), {}, "\r", true);
        QTest::simulateEvent(to, true, combination.key(), {}, "\r", i > 0);
    }
    // The last release is not marked as a repeat, so the widget sees the key actually let go.
    QTest::simulateEvent(to, false, combination.key(), {}, "\r", false);
}

// Only the window, button and base colours and the three text roles are set; every other role
// keeps QPalette's default.
QPalette darkPalette() {
    QPalette p;
    const QColor window(0x35, 0x35, 0x35), base(0x2d, 0x2d, 0x2d), text(Qt::white);
    for (auto role : {QPalette::Window, QPalette::Button}) p.setColor(role, window);
    p.setColor(QPalette::Base, base);
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(role, text);
    return p;
}

// Linearises each sRGB channel from 0 to 1, with a linear piece below 0.04045 and a power curve
// above it. It then weights the channels, green most, so white gives 1 and black 0.
double luminance(const QColor& c) {
    const auto linear = [](double v) {
        return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
}

// The ratio of the lighter colour to the darker, each plus 0.05, so the order of the arguments
// does not matter. It runs from 1 for equal colours to 21 for white on black (1.05 / 0.05).
double contrast(const QColor& a, const QColor& b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

}  // namespace

// Lets Key, and QList<Key>, serve as test-data columns and be read back with QFETCH.
Q_DECLARE_METATYPE(Key)

class KeyEffectsTest : public QObject {
    Q_OBJECT
  private slots:
    // Runs after each row of every test and puts back the standard palette, because
    // focusRingStandsOutOnTheLamp sets the application palette and would otherwise leave the dark
    // one for the next row.
    void cleanup() { QApplication::setPalette(QApplication::style()->standardPalette()); }

    // The effect a row checks, and the value it expects.
    void keysOnTheMainWindow_data() {
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("focus");  // where the focus is before the keys
        QTest::addColumn<bool>("paused");
        QTest::addColumn<QList<Key>>("keys");
        QTest::addColumn<QString>("effect");
        // The type of the expected value depends on the effect: an int for cursor, page and
        // outputs, two numbers for measure and range, a bool for menu and paused, and a string for
        // tooltip.
        QTest::addColumn<QVariant>("expected");
        const int sensors = TFormMain::kPageSensors, io = TFormMain::kPageInputsOutputs;
        // Appends one row in column order; each row name must be unique within the test.
        const auto row = [](const char* name, int page, const char* focus, bool paused,
                            QList<Key> keys, const char* effect, QVariant expected) {
            QTest::newRow(name) << page << QString(focus) << paused << keys << QString(effect)
                                << expected;
        };
        const Key right = press(Qt::Key_Right), left = press(Qt::Key_Left);
        row("Right shows the cursor at the middle sample", sensors, "ChartSensores", false, {right},
            "cursor", 100);
        // The first Right only shows the cursor at 100; the next two move it to 101 and then 102.
        row("then a sample a press", sensors, "ChartSensores", false, {right, right, right},
            "cursor", 102);
        // 100, then 99, then 98.
        row("Left back", sensors, "ChartSensores", false, {right, left, left}, "cursor", 98);
        // Ctrl+Right moves ten samples: 100 + 10 = 110.
        row("Ctrl+Right ten samples", sensors, "ChartSensores", false,
            {right, press(Qt::ControlModifier | Qt::Key_Right)}, "cursor", 110);
        QList<Key> far{right};
        // Twelve steps of ten from 100 would reach 220, so the row expects the clamp at 200.
        for (int i = 0; i < 12; ++i) far << press(Qt::ControlModifier | Qt::Key_Right);
        row("no further than the newest sample", sensors, "ChartSensores", false, far, "cursor",
            200);
        // The measuring cursors, put by A and B at the middle of the view (the mouse is away).
        const Key a = press(Qt::Key_A), b = press(Qt::Key_B);
        const Key shiftRight = press(Qt::ShiftModifier | Qt::Key_Right),
                  shiftLeft = press(Qt::ShiftModifier | Qt::Key_Left),
                  longRight = press(Qt::ShiftModifier | Qt::ControlModifier | Qt::Key_Right),
                  longLeft = press(Qt::ShiftModifier | Qt::ControlModifier | Qt::Key_Left);
        // The measure check writes -1 for a cursor that has not been placed, so this value marks B
        // as absent.
        const QVariant unset = -1;
        row("Shift+Right moves measuring cursor A a sample", sensors, "ChartSensores", false,
            {a, shiftRight}, "measure", QVariantList{101, unset});
        // A is placed at 100, and Shift+Ctrl+Left takes it to 100 − 10 = 90.
        row("Shift+Ctrl+Left ten samples", sensors, "ChartSensores", false, {a, longLeft},
            "measure", QVariantList{90, unset});
        // A and B both start at 100; only B, the one placed last, moves, to 102.
        row("Shift+Right moves the one put last", sensors, "ChartSensores", false,
            {a, b, shiftRight, shiftRight}, "measure", QVariantList{100, 102});
        // Shift+A makes A the current cursor again, so Shift+Left moves A from 100 to 99 while B
        // stays at 100.
        row("Shift+A chooses A again without moving it", sensors, "ChartSensores", false,
            {a, b, press(Qt::ShiftModifier | Qt::Key_A), shiftLeft}, "measure",
            QVariantList{99, 100});
        QList<Key> farRight{a}, farLeft{a};
        // Twelve steps of ten from 100 would pass both ends, at 220 and −20, so the rows expect
        // the clamps at 200 and 0.
        for (int i = 0; i < 12; ++i) {
            farRight << longRight;
            farLeft << longLeft;
        }
        row("a measuring cursor stops at the newest sample", sensors, "ChartSensores", false,
            farRight, "measure", QVariantList{200, unset});
        row("and at the oldest", sensors, "ChartSensores", false, farLeft, "measure",
            QVariantList{0, unset});
        // + first narrows the paused view to 20..180. Nine long steps then take A from 100 to 190,
        // which is 10 past the view's upper edge, so the view shifts by 10 to 30..190 and keeps
        // its width of 160.
        QList<Key> pastTheView{press(Qt::Key_Plus), a};
        for (int i = 0; i < 9; ++i) pastTheView << longRight;
        row("paused, the view follows a measuring cursor", sensors, "ChartSensores", true,
            pastTheView, "range", QVariantList{30.0, 190.0});
        row("Shift+Right without a measuring cursor moves the cursor", sensors, "ChartSensores",
            false, {right, shiftRight}, "cursor", 101);
        row("the cursor's tooltip shows, as under the mouse", sensors, "ChartSensores", false,
            {right}, "tooltip", "Amostra 100");
        // Eleven Rights put the cursor at 110. Zooming keeps that point fixed and scales the
        // distances to the edges by 0.8: 110 − 0.8·110 = 22 and 110 + 0.8·90 = 182.
        row("+ zooms around the cursor, paused", sensors, "ChartSensores", true,
            {right, right, right, right, right, right, right, right, right, right, right,
             press(Qt::Key_Plus)},
            "range", QVariantList{22.0, 182.0});
        // Around the centre, 100 ± 0.8·100 gives 20..180.
        row("+ zooms around the centre without a cursor", sensors, "ChartSensores", true,
            {press(Qt::Key_Plus)}, "range", QVariantList{20.0, 180.0});
        // Zooming out scales by 1.25: 100 ± 125 gives −25..225.
        row("- zooms out", sensors, "ChartSensores", true, {press(Qt::Key_Minus)}, "range",
            QVariantList{-25.0, 225.0});
        // When not paused, + leaves the 0..200 range that keysOnTheMainWindow sets unchanged.
        row("+ leaves a live chart as the polls set it", sensors, "ChartSensores", false,
            {press(Qt::Key_Plus)}, "range", QVariantList{0.0, 200.0});
        row("the menu key opens the chart's menu", sensors, "ChartSensores", false,
            {press(Qt::Key_Menu)}, "menu", true);
        row("Shift+F10 too", sensors, "ChartSensores", false,
            {press(Qt::ShiftModifier | Qt::Key_F10)}, "menu", true);
        row("Alt+P pauses", sensors, "ChartSensores", false, {press(Qt::AltModifier | Qt::Key_P)},
            "paused", true);
        row("Alt+C continues", sensors, "ChartSensores", true, {press(Qt::AltModifier | Qt::Key_C)},
            "paused", false);
        row("Alt+P continues too", sensors, "ChartSensores", true,
            {press(Qt::AltModifier | Qt::Key_P)}, "paused", false);
        row("Alt+C does nothing while live", sensors, "ChartSensores", false,
            {press(Qt::AltModifier | Qt::Key_C)}, "paused", false);
        // From the port selector, and likewise from the chart and a lamp, Ctrl+Tab still changes
        // the page instead of being taken by the focused control.
        row("Ctrl+Tab from the port selector", sensors, "ComboBoxSerial", false,
            {press(Qt::ControlModifier | Qt::Key_Tab)}, "page", io);
        // A keyboard reports Shift+Tab as Backtab with Shift, so the row sends that combination.
        row("Ctrl+Shift+Tab from the port selector", sensors, "ComboBoxSerial", false,
            {press(Qt::ControlModifier | Qt::ShiftModifier | Qt::Key_Backtab)}, "page", 1);
        // From the inputs-and-outputs page Ctrl+Tab wraps round to page 0, so that page is the
        // last one.
        row("Ctrl+Tab goes round", io, "ComboBoxSerial", false,
            {press(Qt::ControlModifier | Qt::Key_Tab)}, "page", 0);
        row("Ctrl+Tab from the chart", sensors, "ChartSensores", false,
            {press(Qt::ControlModifier | Qt::Key_Tab)}, "page", io);
        row("Ctrl+Tab from a lamp", io, "PanelSaidaDigitalILed2", false,
            {press(Qt::ControlModifier | Qt::Key_Tab)}, "page", 0);
        // Lamp 5 is bit 5 of the output mask: 1 << 5 = 0x20.
        row("Enter switches a lamp", io, "PanelSaidaDigitalILed5", false, {press(Qt::Key_Return)},
            "outputs", 0x20);
        row("the keypad's Enter too", io, "PanelSaidaDigitalILed5", false,
            {press(Qt::KeypadModifier | Qt::Key_Enter)}, "outputs", 0x20);
        row("Enter twice switches it back", io, "PanelSaidaDigitalILed5", false,
            {press(Qt::Key_Return), press(Qt::Key_Return)}, "outputs", 0);
        // A held key gives six presses, which would leave the lamp off if each press switched it.
        // Expecting 0x20 shows that the auto-repeats are ignored.
        row("Enter held switches it once", io, "PanelSaidaDigitalILed5", false,
            {hold(Qt::Key_Return)}, "outputs", 0x20);
        row("the keypad's Enter held, once", io, "PanelSaidaDigitalILed5", false,
            {hold(Qt::Key_Enter)}, "outputs", 0x20);
    }
    void keysOnTheMainWindow() {
        QFETCH(int, page);
        QFETCH(QString, focus);
        QFETCH(bool, paused);
        QFETCH(QList<Key>, keys);
        QFETCH(QString, effect);
        QFETCH(QVariant, expected);
        PanelFixture panel({});
        panel.stopTimers();
        TFormMain& w = panel.window();
        w.resize(1000, 500);
        w.show();
        w.activateWindow();
        // A widget only holds the application's focus inside the active window, so the row waits
        // for activation before any keys are sent.
        QVERIFY(QTest::qWaitForWindowActive(&w));
        w.PageControlDemo->setCurrentIndex(page);
        SensorChart& chart = *w.ChartSensores;
        for (int i = 0; i < kSamples; ++i)
            for (int c = 0; c < kSensorChannels; ++c) chart.appendReading(c, i % 2);
        chart.setBottomMinimum(0);
        chart.setBottomMaximum(kSamples - 1);
        // The pause is set with a click before the focus is placed, so the pause button never
        // holds the focus during the keys.
        if (paused) QTest::keyClick(w.ButtonSensoresPausar, Qt::Key_Space);
        QCOMPARE(chart.isPaused(), paused);
        QWidget* start = w.findChild<QWidget*>(focus);
        QVERIFY(start);
        // The focus reason reaches the widget's focus-in event just as a real Tab would.
        start->setFocus(Qt::TabFocusReason);
        // setFocus has no effect on a widget that refuses focus, so the row checks that the focus
        // actually arrived.
        QCOMPARE(QApplication::focusWidget(), start);
        // The focus widget is read again before each key, because keys such as Ctrl+Tab move the
        // focus.
        for (const Key& key : keys) send(QApplication::focusWidget(), key);
        QCoreApplication::processEvents();
        if (effect == "cursor") {
            QVERIFY(w.CursorSensores->readout());
            QCOMPARE(int(w.CursorSensores->readout()->sample), expected.toInt());
        } else if (effect == "measure") {
            const auto* measure = chart.findChild<MeasureCursors*>();
            QVERIFY(measure);
            const QVariantList at = expected.toList();
            // Each row lists A's position first and B's second; an unplaced cursor is an empty
            // optional and compares as -1.
            for (const auto which : {MeasureCursors::A, MeasureCursors::B}) {
                const std::optional<std::size_t> position = measure->position(which);
                QCOMPARE(position ? int(*position) : -1, at[which].toInt());
            }
        } else if (effect == "tooltip") {
            QVERIFY(w.CursorSensores->tip().isVisible());
            QVERIFY2(w.CursorSensores->tip().text().contains(expected.toString()),
                     qPrintable(w.CursorSensores->tip().text()));
            // The tooltip must also lie wholly within the chart's axis rect.
            QVERIFY(chart.axisRect()->rect().contains(w.CursorSensores->tooltipRect()));
        } else if (effect == "range") {
            const QVariantList range = expected.toList();
            QCOMPARE(chart.shownRange().lower, range[0].toDouble());
            QCOMPARE(chart.shownRange().upper, range[1].toDouble());
        } else if (effect == "menu") {
            QCOMPARE(QApplication::activePopupWidget(), w.MenuSensoresExportar);
            // Closing the popup keeps it from holding on to input after the row ends.
            w.MenuSensoresExportar->close();
        } else if (effect == "paused") {
            // A mnemonic clicks as the button's own animation does, a moment later.
            QTRY_COMPARE(chart.isPaused(), expected.toBool());
            // A second check, after a further wait, shows the state stays as expected rather than
            // being switched back by a later click.
            QTest::qWait(150);
            QCOMPARE(chart.isPaused(), expected.toBool());
            QCOMPARE(w.ButtonSensoresPausar->isChecked(), expected.toBool());
        } else if (effect == "page") {
            QCOMPARE(w.PageControlDemo->currentIndex(), expected.toInt());
        } else if (effect == "outputs") {
            QCOMPARE(int(w.digitalOutputs()), expected.toInt());
        } else {
            // An effect name with no check fails the row instead of letting it pass without
            // checking anything.
            QFAIL(qPrintable("no such effect: " + effect));
        }
    }

    // Tab stops at the chart, between the channels' boxes and the legend's
    // controls, and the chart shows that it has the focus.
    void tabReachesTheChart() {
        PanelFixture panel({});
        panel.stopTimers();
        TFormMain& w = panel.window();
        w.show();
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        w.PageControlDemo->setCurrentIndex(TFormMain::kPageSensors);
        // Delivers the page change before the grab, so the unfocused image shows the chart as it
        // is drawn on that page.
        QCoreApplication::processEvents();
        const QImage unfocused = w.ChartSensores->grab().toImage();
        w.ComboBoxSerial->setFocus(Qt::TabFocusReason);
        // At most 40 Tabs, so a tab order that never reaches the chart ends the loop and the
        // comparison below fails.
        for (int i = 0; i < 40 && QApplication::focusWidget() != w.ChartSensores; ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), w.ChartSensores);
        // Any difference from the unfocused image counts as showing the focus.
        QVERIFY(w.ChartSensores->grab().toImage() != unfocused);
    }

    // Esc and Ctrl+W close a reopened recording's window, and nothing else.
    void keysCloseTheViewer_data() {
        QTest::addColumn<Key>("key");
        QTest::addColumn<bool>("closes");
        QTest::newRow("Esc") << press(Qt::Key_Escape) << true;
        QTest::newRow("Ctrl+W") << press(Qt::ControlModifier | Qt::Key_W) << true;
        QTest::newRow("W alone") << press(Qt::Key_W) << false;
        QTest::newRow("Right moves the cursor instead") << press(Qt::Key_Right) << false;
    }
    void keysCloseTheViewer() {
        QFETCH(Key, key);
        QFETCH(bool, closes);
        LoadedReadings recording;
        for (int i = 0; i < 50; ++i)
            for (int c = 0; c < kSensorChannels; ++c) recording.history.append(c, i, 50u * i);
        // The recording's samples are numbered from 400, which is why the Right row expects a
        // sample of 400 or more.
        recording.firstSample = 400;
        auto* viewer = new RecordingViewer("/tmp/leituras.csv", std::move(recording));
        // Closing then deletes the viewer later, as a posted deferred delete, and the QPointer
        // becomes null once that happens.
        viewer->setAttribute(Qt::WA_DeleteOnClose);
        QPointer<RecordingViewer> alive(viewer);
        viewer->show();
        viewer->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(viewer));
        viewer->chart()->setFocus(Qt::TabFocusReason);
        send(QApplication::focusWidget(), key);
        // Runs the deferred deletion now, so that alive shows whether the key closed the window.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(alive.isNull(), closes);
        if (!closes) {
            if (key.combined == QKeyCombination(Qt::Key_Right).toCombined()) {
                QVERIFY(viewer->cursor()->readout());
                QVERIFY(viewer->cursor()->readout()->sample >= 400);
            }
            // A viewer that stayed open is deleted here, because WA_DeleteOnClose never fires for
            // it.
            delete viewer;
        }
    }

    // The ring around a focused output lamp: two pixels wide all round, each of
    // its pixels at least 3:1 against the lamp's fill (the contrast a focus
    // indicator needs), lit or not, under a light palette and a dark one.
    void focusRingStandsOutOnTheLamp_data() {
        QTest::addColumn<QPalette>("palette");
        QTest::addColumn<bool>("lit");
        const QPalette light = QApplication::style()->standardPalette();
        QTest::newRow("light, off") << light << false;
        QTest::newRow("light, on") << light << true;
        QTest::newRow("dark, off") << darkPalette() << false;
        QTest::newRow("dark, on") << darkPalette() << true;
    }
    void focusRingStandsOutOnTheLamp() {
        QFETCH(QPalette, palette);
        QFETCH(bool, lit);
        // Set before the fixture builds the window, so that the window and its lamps are built
        // under this palette.
        QApplication::setPalette(palette);
        PanelFixture panel({});
        panel.stopTimers();
        TFormMain& w = panel.window();
        w.PageControlDemo->setCurrentIndex(TFormMain::kPageInputsOutputs);
        w.show();
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        LampPanel* lamp = w.PanelSaidaDigitalILed[3];
        // A click lights the lamp; the comparison after it confirms the click took effect.
        if (lit) lamp->click();
        QCOMPARE(lamp->isLit(), lit);
        const QImage before = lamp->grab().toImage();
        lamp->setFocus(Qt::TabFocusReason);
        const QImage after = lamp->grab().toImage();
        const QColor fill = lamp->color();
        // The widget's size in logical pixels, shrunk by one on each side. For a 40 by 30 lamp
        // this gives x from 1 to 38 and y from 1 to 28, and the band is x < 3, x > 36, y < 3 or y
        // > 26.
        const QRect ring =
            QRect(QPoint(0, 0), before.size() / before.devicePixelRatio()).adjusted(1, 1, -1, -1);
        int ringPixels = 0;
        for (int y = ring.top(); y <= ring.bottom(); ++y)
            for (int x = ring.left(); x <= ring.right(); ++x) {
                const bool inRing = x < ring.left() + 2 || x > ring.right() - 2 ||
                                    y < ring.top() + 2 || y > ring.bottom() - 2;
                if (!inRing) continue;
                ++ringPixels;
                const QColor shown = after.pixelColor(x, y);
                QVERIFY2(contrast(shown, fill) >= 3.0,
                         qPrintable(QString("(%1, %2): %3 on %4")
                                        .arg(x)
                                        .arg(y)
                                        .arg(shown.name(), fill.name())));
            }
        // For that 38 by 28 ring rect the band holds 38·28 − 34·24 = 248 pixels, against a floor
        // of 2·(38 + 28) = 132.
        QVERIFY(ringPixels >= 2 * (ring.width() + ring.height()));
        lamp->clearFocus();
        // Once the focus is gone the lamp must draw exactly as it did before, with no trace of the
        // ring.
        QCOMPARE(lamp->grab().toImage(), before);
    }
};

QTEST_MAIN(KeyEffectsTest)
#include "KeyEffectsTest.moc"
