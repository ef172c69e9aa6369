// The measuring cursors on the sensor page and in a recording's viewer: where
// the keys, clicks, drags and the context menu put them or take them away, the
// table they show (hidden until then), its values worked out by hand, in the
// profile's units, and a paused chart that does not pan under a cursor's drag.
#include <QAction>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QTableWidget>
#include <QtTest>
#include <cmath>

#include "ChannelLegend.h"
#include "MeasureCursors.h"
#include "MeasureTable.h"
#include "RecordingViewer.h"
#include "SensorPageWindow.h"
#include "UserEvents.h"

namespace {

using Which = MeasureCursors::Which;

QString number(double v, int decimals) {
    return QLocale().toString(v, 'f', decimals);
}

// The window with 100 polls 50 ms apart: channel 0 reads 7k at sample k.
struct MeasurePage : SensorPageWindow {
    // Both references are bound once, when the page is built, so the chart must already own a
    // MeasureCursors and the window w a MeasureTable by the time the base class has finished
    // constructing.
    MeasureCursors& cursors = *chart.findChild<MeasureCursors*>();
    MeasureTable& table = *w.findChild<MeasureTable*>();

    // Pushes n timestamps 0, 50, …, 50(n−1) ms into times and then hands back whatever history(n)
    // reports. Being nodiscard, every caller wraps it in QVERIFY, so a failed load stops the test.
    [[nodiscard]] bool polls(int n) {
        for (int k = 0; k < n; ++k) times.push_back(static_cast<std::uint64_t>(50 * k));
        return history(n);
    }
    void send(QEvent::Type type, double sample, Qt::KeyboardModifiers keys, Qt::MouseButtons held) {
        const QPointF p = at(sample);
        // A press, release or double click names the left button as the one that changed, while a
        // move names none.
        const Qt::MouseButton changed = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        // After a release nothing is held, whatever the caller passed in.
        if (type == QEvent::MouseButtonRelease) held = Qt::NoButton;
        QMouseEvent event(type, p, chart.mapToGlobal(p), changed, held, keys);
        // The event is marked spontaneous and handed straight to the chart through notify, so the
        // chart meets it as it would input from the window system.
        QSpontaneKeyEvent::setSpontaneous(&event);
        QApplication::instance()->notify(&chart, &event);
    }
    // Press and release fall on the same sample with the same modifiers, so nothing in between can
    // read as a drag.
    void click(double sample, Qt::KeyboardModifiers keys) {
        send(QEvent::MouseButtonPress, sample, keys, Qt::LeftButton);
        send(QEvent::MouseButtonRelease, sample, keys, Qt::LeftButton);
    }
    // A key as the window delivers it: to its focused control, which must be the chart.
    void key(QKeyCombination key) {
        // QVERIFY2 inside a void helper only returns from the helper, so the failure is noticed by
        // the loop in placements, which checks currentTestFailed.
        QWidget* focused = w.focusWidget();
        QVERIFY2(focused == &chart, "the chart does not have the focus");
        // Only a KeyPress is sent, with no release, and it goes to the focused control rather than
        // to the chart directly.
        QKeyEvent press(QEvent::KeyPress, key.key(), key.keyboardModifiers());
        QApplication::sendEvent(focused, &press);
    }
    // Runs one step of a placement's script (see the table below).
    void step(const QString& s) {
        // A step reads "verb@x". For "menu:ActionCursorA@40" the verb is "menu:ActionCursorA" and
        // x is 40. A key step such as "key:Shift+Right" has no '@', so the whole string becomes
        // the verb and x comes out as 0.
        const QString verb = s.section('@', 0, 0);
        const double x = s.section('@', 1).toDouble();
        if (verb == "shift")
            click(x, Qt::ShiftModifier);
        else if (verb == "ctrl")
            click(x, Qt::ControlModifier);
        else if (verb == "click")
            click(x, Qt::NoModifier);
        else if (verb == "press")
            send(QEvent::MouseButtonPress, x, Qt::NoModifier, Qt::LeftButton);
        else if (verb == "shiftpress")
            send(QEvent::MouseButtonPress, x, Qt::ShiftModifier, Qt::LeftButton);
        else if (verb == "drag")
            send(QEvent::MouseMove, x, Qt::NoModifier, Qt::LeftButton);
        else if (verb == "hover")
            send(QEvent::MouseMove, x, Qt::NoModifier, Qt::NoButton);
        else if (verb == "release")
            send(QEvent::MouseButtonRelease, x, Qt::NoModifier, Qt::LeftButton);
        else if (verb == "leave") {
            QEvent leave(QEvent::Leave);
            QApplication::sendEvent(&chart, &leave);
        } else if (verb.startsWith("key:"))
            key(QKeySequence(s.section(':', 1)).operator[](0));
        else if (verb.startsWith("menu")) {
            // A right click at x, then the entry chosen.
            rightClick(&chart, at(x).toPoint());
            // The right click is expected to open the window's MenuSensoresExportar. The entry is
            // named after the part of the verb past the colon, for example ActionCursorA.
            QMenu* menu = w.MenuSensoresExportar;
            const QString entry = verb.section(':', 1);
            // The action is looked for first among the menu's children and then among the cursors'
            // own actions. Either way it must be in the menu's list while the menu is open.
            QAction* action = menu->findChild<QAction*>(entry);
            if (!action) action = cursors.findChild<QAction*>(entry);
            QVERIFY2(action, qPrintable(entry));
            QVERIFY(menu->actions().contains(action));
            action->trigger();
            // Triggering does not close the menu, so it is closed here. That lets placements check
            // afterwards that the cursor entries were taken out again.
            menu->close();
        } else
            QFAIL(qPrintable("unknown step " + s));
    }
};

// An empty optional of exactly the column's type, so a data row streams the same type QFETCH reads
// back.
std::optional<std::size_t> none() {
    return std::nullopt;
}

}  // namespace

// Registers the type with the meta-type system; QTest::addColumn and QFETCH cannot carry
// std::optional<std::size_t> without it.
Q_DECLARE_METATYPE(std::optional<std::size_t>)

class MeasureCursorsTest : public QObject {
    Q_OBJECT
  private slots:
    // Runs before every test function and data row. It makes Brazilian Portuguese the default
    // locale, so number() and the table's cells both use a decimal comma and the two match.
    void init() { QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil)); }

    // Each row is a script of steps and the samples A and B should end on. An empty optional means
    // that cursor is not set.
    void placements_data() {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<std::optional<std::size_t>>("a");
        QTest::addColumn<std::optional<std::size_t>>("b");
        using O = std::optional<std::size_t>;
        QTest::newRow("nothing set at start") << QStringList{} << none() << none();
        QTest::newRow("shift click puts A") << QStringList{"shift@30"} << O(30) << none();
        QTest::newRow("ctrl click puts B") << QStringList{"ctrl@60"} << none() << O(60);
        QTest::newRow("a plain click puts none") << QStringList{"click@30"} << none() << none();
        QTest::newRow("shift click again moves A")
            << QStringList{"shift@30", "ctrl@60", "shift@45"} << O(45) << O(60);
        QTest::newRow("the button held drags the cursor put")
            << QStringList{"shiftpress@20", "drag@35", "drag@41", "release@41"} << O(41) << none();
        QTest::newRow("a line is caught and dragged without a key")
            << QStringList{"shift@20", "ctrl@70", "press@20", "drag@50", "release@50"} << O(50)
            << O(70);
        QTest::newRow("a press away from the lines catches none")
            << QStringList{"shift@20", "press@40", "drag@60", "release@60"} << O(20) << none();
        QTest::newRow("a move after the release drags no more")
            << QStringList{"shift@20", "press@20", "drag@30", "release@30", "hover@80"} << O(30)
            << none();
        // Only samples 0 to 99 exist, so a click at 105 lands on the newest one, 99.
        QTest::newRow("past the newest sample: the newest")
            << QStringList{"shift@105"} << O(99) << none();
        QTest::newRow("key A at the sample under the mouse")
            << QStringList{"click@10", "hover@44", "key:A"} << O(44) << none();
        // The view is set to 0..110 in placements, so its middle is 55.
        QTest::newRow("key B with the mouse away: the middle of the view")
            << QStringList{"click@10", "leave", "key:B"} << none() << O(55);
        QTest::newRow("Delete takes both away")
            << QStringList{"shift@30", "ctrl@60", "key:Delete"} << none() << none();
        QTest::newRow("Esc takes both away")
            << QStringList{"shift@30", "ctrl@60", "key:Esc"} << none() << none();
        QTest::newRow("Shift+Right moves A a sample")
            << QStringList{"shift@30", "key:Shift+Right"} << O(31) << none();
        // B was put last, so the keys move it; Ctrl makes the step ten samples, taking it from 60
        // to 50.
        QTest::newRow("Shift+Ctrl+Left moves B, put last, ten samples")
            << QStringList{"shift@30", "ctrl@60", "key:Shift+Ctrl+Left"} << O(30) << O(50);
        QTest::newRow("the keys move the line dragged last")
            << QStringList{"shift@20", "ctrl@70",    "press@20",
                           "drag@25",  "release@25", "key:Shift+Right"}
            << O(26) << O(70);
        // Shift+B only selects B, which then steps from 60 to 59, while A stays at 30.
        QTest::newRow("Shift+B chooses B without moving it")
            << QStringList{"ctrl@60", "shift@30", "key:Shift+B", "key:Shift+Left"} << O(30)
            << O(59);
        QTest::newRow("the keys move the one the menu put")
            << QStringList{"ctrl@60", "menu:ActionCursorA@40", "key:Shift+Right"} << O(41) << O(60);
        QTest::newRow("the menu puts A where it was opened")
            << QStringList{"menu:ActionCursorA@25"} << O(25) << none();
        QTest::newRow("the menu puts B where it was opened")
            << QStringList{"shift@5", "menu:ActionCursorB@75"} << O(5) << O(75);
        QTest::newRow("the menu takes both away")
            << QStringList{"shift@30", "ctrl@60", "menu:ActionLimparCursores@50"} << none()
            << none();
    }
    // The bottom axis is fixed at 0..110 and replotted before any step, so the sample-to-pixel
    // mapping in at() matches what the cursors see.
    void placements() {
        QFETCH(QStringList, steps);
        QFETCH(std::optional<std::size_t>, a);
        QFETCH(std::optional<std::size_t>, b);
        MeasurePage p;
        // Counted before any step, to show the menu ends with the same entries it started with.
        const auto entries = p.w.MenuSensoresExportar->actions().size();
        QVERIFY(p.polls(100));
        p.chart.setBottomMinimum(0);
        p.chart.setBottomMaximum(110);
        p.chart.replot();
        for (const QString& s : steps) {
            p.step(s);
            // Helpers that fail only return from themselves, so the script stops here rather than
            // running on against a broken state.
            if (QTest::currentTestFailed()) return;
        }
        QCOMPARE(p.cursors.position(Which::A), a);
        QCOMPARE(p.cursors.position(Which::B), b);
        // The table shows while a cursor is set, and the lines as they are.
        p.chart.replot();
        // The replot comes first so the table's visibility reflects the final cursors.
        QCOMPARE(p.table.isVisible(), a || b);
        // The menu's entries leave it once it has closed.
        QTest::qWait(1);
        QCOMPARE(p.w.MenuSensoresExportar->actions().size(), entries);
    }

    // With A at 10 and B at 30, channel 0 reads 70 and 210. The window spans 21 samples inclusive
    // and Δt is 20 × 50 ms = 1 s, so the slope is 140 per second and the mean of 70 … 210 is 140.
    void tableIsWorkedOutByHand() {
        MeasurePage p;
        QVERIFY(p.polls(100));
        p.cursors.place(Which::A, 10);
        p.cursors.place(Which::B, 30);
        p.chart.replot();
        const MeasureTable& t = p.table;
        // Channel 0 reads 7k at sample k, polled 50 ms apart.
        QCOMPARE(t.cell(0, MeasureTable::AtA), "70");
        QCOMPARE(t.cell(0, MeasureTable::AtB), "210");
        QCOMPARE(t.cell(0, MeasureTable::Difference), "140");
        // Values with no decimals of their own carry two, formatted by the locale.
        QCOMPARE(t.cell(0, MeasureTable::Slope), number(140, 2));  // over 1 s
        QCOMPARE(t.cell(0, MeasureTable::Minimum), "70");
        QCOMPARE(t.cell(0, MeasureTable::Maximum), "210");
        QCOMPARE(t.cell(0, MeasureTable::Mean), number(140, 2));
        // 7 × the deviation of 0 .. 20 over 21 samples: 7 √(440 / 12).
        QCOMPARE(t.cell(0, MeasureTable::Deviation), number(7 * std::sqrt(440.0 / 12), 2));
        QCOMPARE(t.cell(0, MeasureTable::PeakToPeak), "140");
        QCOMPARE(t.cell(0, MeasureTable::Count), "21");
        // Digital channel 3, 1 at odd samples: its readings.
        QCOMPARE(t.cell(3, MeasureTable::AtA), "0");
        // Samples 10 … 30 hold ten odd ones, so the mean is 10/21, while A at the even sample 10
        // reads 0.
        QCOMPARE(t.cell(3, MeasureTable::Mean), number(10.0 / 21, 2));
        const QString summary = t.summary()->text();
        // Sample 10 at 50 ms each is 500 ms, shown as 00:00.5.
        QVERIFY2(summary.contains("A: amostra 10 (00:00.5)"), qPrintable(summary));
        QVERIFY2(summary.contains("Δ 20 amostras, Δt " + number(1, 3) + " s, 1/Δt " + number(1, 3) +
                                  " Hz"),
                 qPrintable(summary));
        QVERIFY2(summary.contains("entre A e B"), qPrintable(summary));
        // A hidden channel has no row.
        p.w.CheckBoxSensor[2]->click();
        p.chart.replot();
        QCOMPARE(t.table()->rowCount(), 7);
        QVERIFY(t.cell(2, MeasureTable::AtA).isEmpty());
    }

    // A cursor moved by the keys takes the table with it as a drag does, and
    // stops at the live view's edge; one left outside the view goes no further out.
    void theTableFollowsAKeyMove() {
        MeasurePage p;
        QVERIFY(p.polls(100));
        p.chart.setBottomMinimum(20);
        p.chart.setBottomMaximum(60);
        p.chart.replot();
        p.step("shift@25");
        p.step("ctrl@50");
        QCOMPARE(p.table.cell(0, MeasureTable::AtB), "350");
        p.step("key:Shift+Ctrl+Right");
        QCOMPARE(p.cursors.position(Which::B), std::optional<std::size_t>(60));
        QCOMPARE(p.table.cell(0, MeasureTable::AtB), "420");
        QCOMPARE(p.table.cell(0, MeasureTable::Difference), "245");
        QCOMPARE(p.table.cell(0, MeasureTable::Count), "36");
        QVERIFY(p.table.summary()->text().contains("B: amostra 60"));
        // B is already on the view's right edge, 60, so one more step leaves it there.
        p.step("key:Shift+Right");  // the view's right edge
        QCOMPARE(p.cursors.position(Which::B), std::optional<std::size_t>(60));
        // Shift+A selects A, which steps from 25 to 24, reading 168; the window 24..60 now holds
        // 37 samples.
        p.step("key:Shift+A");
        p.step("key:Shift+Left");
        QCOMPARE(p.table.cell(0, MeasureTable::AtA), "168");
        QCOMPARE(p.table.cell(0, MeasureTable::Count), "37");
        // The view slides on past A: A stays where it was, and steps back towards the view.
        p.chart.setBottomMinimum(30);
        p.chart.setBottomMaximum(70);
        p.chart.replot();
        // A at 24 now lies left of the view 30..70. A ten-sample step left leaves it at 24, and
        // one step right brings it to 25, reading 175.
        p.step("key:Shift+Ctrl+Left");
        QCOMPARE(p.cursors.position(Which::A), std::optional<std::size_t>(24));
        p.step("key:Shift+Right");
        QCOMPARE(p.cursors.position(Which::A), std::optional<std::size_t>(25));
        QCOMPARE(p.table.cell(0, MeasureTable::AtA), "175");
    }

    // B at 90 lies outside the view 20.5..40, so its value still shows while the statistics cover
    // only the samples inside the view. Those are 21 … 40, twenty samples, with a minimum of 7 ×
    // 21 = 147.
    void oneCursorTakesTheStatisticsOfTheView() {
        MeasurePage p;
        QVERIFY(p.polls(100));
        p.chart.setBottomMinimum(20.5);
        p.chart.setBottomMaximum(40);
        p.cursors.place(Which::B, 90);  // out of view: values, and the view's statistics
        p.chart.replot();
        QCOMPARE(p.table.cell(0, MeasureTable::AtB), "630");
        QCOMPARE(p.table.cell(0, MeasureTable::AtA), "—");
        QCOMPARE(p.table.cell(0, MeasureTable::Count), "20");  // 21 .. 40
        QCOMPARE(p.table.cell(0, MeasureTable::Minimum), "147");
        QVERIFY(p.table.summary()->text().contains("amostras 21 a 40"));
    }

    // The calibration maps a reading r to −0.5 r + 100. So 70 becomes 65 and 210 becomes −5, and
    // the negative gain makes the difference −70 over 1 s.
    void profileGivesUnitsNamesAndDecimals() {
        MeasurePage p;
        QVERIFY(p.polls(100));
        SensorProfile profile;
        ChannelProfile& c0 = profile.channel(0);
        c0.name = "Temperatura";
        c0.unit = "°C";
        c0.calibration = Calibration{-0.5, 100};
        c0.decimals = 1;
        p.chart.setProfile(profile);
        p.cursors.place(Which::A, 10);
        p.cursors.place(Which::B, 30);
        const MeasureTable& t = p.table;
        QCOMPARE(t.cell(0, MeasureTable::Channel), "Temperatura (°C)");
        QCOMPARE(t.cell(0, MeasureTable::AtA), number(65, 1));
        QCOMPARE(t.cell(0, MeasureTable::AtB), number(-5, 1));
        QCOMPARE(t.cell(0, MeasureTable::Difference), number(-70, 1));
        // Slope and deviation show two decimals more than the channel's one, as the uncalibrated
        // table shows two against none. The deviation scales by |−0.5|, giving 3.5 × the deviation
        // of 0 … 20.
        QCOMPARE(t.cell(0, MeasureTable::Slope), number(-70, 3));
        // The negative gain swaps the extremes.
        QCOMPARE(t.cell(0, MeasureTable::Minimum), number(-5, 1));
        QCOMPARE(t.cell(0, MeasureTable::Maximum), number(65, 1));
        QCOMPARE(t.cell(0, MeasureTable::Deviation), number(3.5 * std::sqrt(440.0 / 12), 3));
        QCOMPARE(t.cell(0, MeasureTable::PeakToPeak), number(70, 1));
        QCOMPARE(t.cell(1, MeasureTable::AtA), "71");  // uncalibrated: the reading
        QCOMPARE(t.cell(1, MeasureTable::Channel), channelCaption(1));
    }

    // The fourth of the cursors' actions is taken to be the measurements entry, so reordering
    // those actions breaks this test. It toggles the table: with no cursor set, the table shows
    // the view's 50 samples and "—" for A.
    void measurementsEntryShowsTheViewsStatisticsWithoutCursors() {
        MeasurePage p;
        QVERIFY(p.polls(50));
        p.chart.replot();
        QVERIFY(!p.table.isVisible());
        p.cursors.actions()[3]->trigger();
        QVERIFY(p.table.isVisible());
        QCOMPARE(p.table.cell(0, MeasureTable::Count), "50");
        QCOMPARE(p.table.cell(0, MeasureTable::AtA), "—");
        p.cursors.actions()[3]->trigger();
        QVERIFY(!p.table.isVisible());
    }

    void aPausedChartDoesNotPanUnderACursorsDrag() {
        MeasurePage p;
        QVERIFY(p.polls(100));
        // The chart is paused before the range is set by hand, so no new poll moves it.
        p.w.ButtonSensoresPausar->click();
        p.chart.xAxis->setRange(20, 80);
        p.chart.replot();
        // A Shift press places A at 30 and drags it to 50, and the axis range must stay 20..80
        // throughout.
        p.step("shiftpress@30");
        p.step("drag@50");
        p.step("release@50");
        QCOMPARE(p.cursors.position(Which::A), std::optional<std::size_t>(50));
        QCOMPARE(p.chart.shownRange().lower, 20.0);
        QCOMPARE(p.chart.shownRange().upper, 80.0);
        // A Shift double click does not bring the paused range back either.
        p.send(QEvent::MouseButtonDblClick, 40, Qt::ShiftModifier, Qt::LeftButton);
        QCOMPARE(p.chart.shownRange().lower, 20.0);
        // Without a key the drag still pans.
        p.step("press@60");
        p.step("drag@70");
        p.step("release@70");
        QVERIFY(p.chart.shownRange().lower != 20.0);
    }

    // Paused, the polls go on into the history; the table measures the picture.
    void aPausedChartMeasuresWhatItDraws() {
        MeasurePage p;
        QVERIFY(p.polls(50));
        p.w.ButtonSensoresPausar->click();
        QVERIFY(p.polls(30));
        // With cursor A set the table shows anyway; the flag keeps the view's statistics wanted as
        // well.
        p.cursors.setMeasurementsWanted(true);
        p.cursors.place(Which::A, 70);  // beyond the picture: its newest sample
        p.chart.replot();
        QCOMPARE(p.chart.shownRange().upper, 59.0);
        QCOMPARE(p.cursors.position(Which::A), std::optional<std::size_t>(49));
        QCOMPARE(p.table.cell(0, MeasureTable::Count), "50");
        QCOMPARE(p.table.cell(0, MeasureTable::Maximum), "343");
        // Unpausing and one more poll bring the picture to 50 + 30 + 1 = 81 samples.
        p.w.ButtonSensoresPausar->click();
        QVERIFY(p.polls(1));
        p.chart.replot();
        QCOMPARE(p.table.cell(0, MeasureTable::Count), "81");
    }

    // Forty rows, 100 ms apart, with channel 0 reading 3k and the rest 0. firstSample 500 numbers
    // them from 500 on, so sample 510 is row 10, reading 30.
    void viewerHasTheCursorsNumberedAsTheFile() {
        LoadedReadings r;
        for (int k = 0; k < 40; ++k)
            for (int c = 0; c < kSensorChannels; ++c)
                r.history.append(c, c == 0 ? 3 * k : 0, static_cast<std::uint64_t>(100 * k));
        r.firstSample = 500;
        RecordingViewer v("gravacao.csv", std::move(r));
        v.resize(900, 500);
        v.show();
        // The window must be exposed before coordToPixel gives real pixels for the clicks.
        QVERIFY(QTest::qWaitForWindowExposed(&v));
        SensorChart& chart = *v.chart();
        MeasureTable* table = v.findChild<MeasureTable*>();
        QVERIFY(table);
        QVERIFY(!table->isVisible());
        // Maps a sample number to a pixel on the chart's x axis, at the vertical middle of its
        // axis rect.
        const auto at = [&](double x) {
            return QPoint(static_cast<int>(chart.xAxis->coordToPixel(x)),
                          chart.axisRect()->center().y());
        };
        QTest::mouseClick(&chart, Qt::LeftButton, Qt::ShiftModifier, at(510));
        QTest::mouseClick(&chart, Qt::LeftButton, Qt::ControlModifier, at(530));
        QCOMPARE(v.measureCursors()->position(Which::A), std::optional<std::size_t>(510));
        QCOMPARE(v.measureCursors()->position(Which::B), std::optional<std::size_t>(530));
        QVERIFY(table->isVisible());
        QCOMPARE(table->cell(0, MeasureTable::AtA), "30");
        // From 510 to 530 is 20 rows × 100 ms = 2 s, and 90 − 30 = 60.
        QCOMPARE(table->cell(0, MeasureTable::Slope), number(30, 2));  // 60 over 2 s
        QVERIFY(table->summary()->text().contains("A: amostra 510"));
        // The keys move them as on the live chart, no further than the file's first sample.
        QTest::keyClick(&chart, Qt::Key_Right, Qt::ShiftModifier);
        QCOMPARE(v.measureCursors()->position(Which::B), std::optional<std::size_t>(531));
        QTest::keyClick(&chart, Qt::Key_A, Qt::ShiftModifier);
        // After Shift+A, ten samples left from 510 reach 500, the file's first sample. A second
        // ten-sample step leaves A there.
        QTest::keyClick(&chart, Qt::Key_Left, Qt::ShiftModifier | Qt::ControlModifier);
        QCOMPARE(v.measureCursors()->position(Which::A), std::optional<std::size_t>(500));
        QCOMPARE(table->cell(0, MeasureTable::AtA), "0");
        QVERIFY(table->summary()->text().contains("A: amostra 500"));
        QTest::keyClick(&chart, Qt::Key_Left, Qt::ShiftModifier | Qt::ControlModifier);
        QCOMPARE(v.measureCursors()->position(Which::A), std::optional<std::size_t>(500));
        // Escape removes both cursors, and with neither set the table hides.
        QTest::keyClick(&chart, Qt::Key_Escape);
        QVERIFY(!table->isVisible());
    }
};

// QTEST_MAIN supplies main() and the application object. The moc include is needed because the
// Q_OBJECT test class is declared in this .cpp.
QTEST_MAIN(MeasureCursorsTest)
#include "MeasureCursorsTest.moc"
