// Reading the sensor chart: the pause, zoom and pan while paused, and the cursor's
// values.
#include <QCheckBox>
#include <QDialog>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QtTest>

#include "ChartCursor.h"
#include "SensorPageWindow.h"
#include "UserEvents.h"

class ChartControlsTest : public QObject {
    Q_OBJECT
  private slots:
    void pauseKeepsStoringAndContinueShowsTheModesRange_data() {
        QTest::addColumn<bool>("continuous");
        QTest::newRow("window mode") << false;
        QTest::newRow("continuous mode") << true;
    }
    // Pausing freezes the view while samples keep being stored: 350 points, last x 349. Continuing
    // returns to the mode's range. Window mode shows 249..359, the last 100 samples plus 10
    // beyond. Continuous mode shows 0..349 × 1.1. One more sample moves the upper end to 360 or
    // 350 × 1.1.
    void pauseKeepsStoringAndContinueShowsTheModesRange() {
        QFETCH(bool, continuous);
        SensorPageWindow p;
        if (continuous) p.w.RadioButtonSensorContinuo->click();
        QVERIFY(p.history(300));
        p.w.ButtonSensoresPausar->click();
        QCOMPARE(p.w.ButtonSensoresPausar->text(), QString("&Continuar"));
        const QCPRange frozen = p.chart.shownRange();
        QVERIFY(p.history(50));
        QCOMPARE(p.chart.pointCount(7), std::size_t(350));
        QCOMPARE(p.chart.shownRange(), frozen);
        QCOMPARE(p.chart.maxX(0), 349.0);

        p.w.ButtonSensoresPausar->click();
        QCOMPARE(p.w.ButtonSensoresPausar->text(), QString("&Pausar"));
        const QCPRange mode = continuous ? QCPRange(0, 349 * 1.1) : QCPRange(249, 359);
        QCOMPARE(p.chart.shownRange(), mode);
        QVERIFY(p.history(1));
        QCOMPARE(p.chart.shownRange().upper, continuous ? 350 * 1.1 : 360.0);
    }

    // Ctrl+P toggles the pause at once. Alt+P, the mnemonic, lands later, so those checks retry.
    // Neither key pauses on the kit page, and the 300 ms wait gives a late mnemonic click time to
    // arrive.
    void keysToggleThePauseOnTheSensorPageOnly() {
        SensorPageWindow p;
        p.w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&p.w));
        QTest::keyClick(&p.w, Qt::Key_P, Qt::ControlModifier);
        QVERIFY(p.chart.isPaused());
        // A mnemonic clicks the button after a short show of its press.
        QTest::keyClick(&p.w, Qt::Key_P, Qt::AltModifier);
        QTRY_VERIFY(!p.chart.isPaused());
        QTest::keyClick(&p.w, Qt::Key_P, Qt::AltModifier);
        QTRY_VERIFY(p.chart.isPaused());
        QTest::keyClick(&p.w, Qt::Key_P, Qt::ControlModifier);
        QVERIFY(!p.chart.isPaused());

        // Space on a focused check box is the check box's.
        p.w.CheckBoxSensor[2]->setFocus();
        QTest::keyClick(p.w.CheckBoxSensor[2], Qt::Key_Space);
        QVERIFY(!p.w.CheckBoxSensor[2]->isChecked());
        QVERIFY(!p.chart.isShown(2));
        QVERIFY(!p.chart.isPaused());

        p.w.PageControlDemo->setCurrentIndex(TFormMain::kPageKit);
        QTest::keyClick(&p.w, Qt::Key_P, Qt::ControlModifier);
        QTest::keyClick(&p.w, Qt::Key_P, Qt::AltModifier);
        QTest::qWait(300);
        QVERIFY(!p.chart.isPaused());
    }

    // While live, neither the wheel nor a drag moves the view. Once paused, five wheel steps
    // around sample 600 zoom in to less than half the width while keeping 600 under the mouse. A
    // drag left by a quarter of the width moves the range right by the same amount. The y range
    // stays at 0..1023 throughout. A double click restores the continuous full view, 0..999 × 1.1,
    // without leaving the pause.
    void wheelAndDragMoveTheBottomAxisOnlyWhilePaused() {
        SensorPageWindow p;
        p.w.RadioButtonSensorContinuo->click();
        QVERIFY(p.history(1000));
        const QCPRange live = p.chart.shownRange();
        p.wheel(p.at(500), 3);
        p.mouse(QEvent::MouseButtonPress, p.at(500), Qt::LeftButton);
        p.mouse(QEvent::MouseMove, p.at(300), Qt::LeftButton);
        p.mouse(QEvent::MouseButtonRelease, p.at(300), Qt::LeftButton);
        QCOMPARE(p.chart.shownRange(), live);

        p.w.ButtonSensoresPausar->click();
        const QPointF around = p.at(600);
        p.wheel(around, 5);
        const QCPRange zoomed = p.chart.shownRange();
        QVERIFY(zoomed.size() < live.size() / 2);
        // The sample under the mouse stays under it.
        QVERIFY(qAbs(p.chart.xAxis->pixelToCoord(around.x()) - 600) < 1);
        QCOMPARE(p.chart.yAxis->range(), QCPRange(0, 1023));

        const double shift = zoomed.size() / 4;
        p.mouse(QEvent::MouseButtonPress, p.at(zoomed.center()), Qt::LeftButton);
        p.mouse(QEvent::MouseMove, p.at(zoomed.center() - shift), Qt::LeftButton);
        p.mouse(QEvent::MouseButtonRelease, p.at(zoomed.center() - shift), Qt::LeftButton);
        QVERIFY(qAbs(p.chart.shownRange().lower - (zoomed.lower + shift)) < 1);
        QCOMPARE(p.chart.yAxis->range(), QCPRange(0, 1023));

        p.mouse(QEvent::MouseButtonDblClick, p.at(zoomed.center()), Qt::LeftButton);
        QCOMPARE(p.chart.shownRange(), QCPRange(0, 999 * 1.1));
        QVERIFY(p.chart.isPaused());
    }

    void cursorShowsTheStoredReadingsAtTheNearestSample_data() {
        QTest::addColumn<bool>("continuous");
        QTest::addColumn<double>("x");  // where the mouse is, in sample numbers
        QTest::addColumn<int>("sample");
        // The window shows 99 .. 209 at M = 199; a sample is about 6 pixels wide.
        QTest::newRow("window, first") << false << 99.0 << 99;
        QTest::newRow("window, middle") << false << 150.3 << 150;
        QTest::newRow("window, last") << false << 199.4 << 199;
        QTest::newRow("window, past the data") << false << 205.0 << -1;
        QTest::newRow("continuous, first") << true << 0.0 << 0;
        // 120.75 is nearest to sample 121, not 120, because in continuous mode a sample is about 3
        // pixels wide.
        QTest::newRow("continuous, middle") << true << 120.75 << 121;  // 3 pixels a sample
        QTest::newRow("continuous, last") << true << 199.0 << 199;
        QTest::newRow("continuous, past the data") << true << 210.0 << -1;
    }
    void cursorShowsTheStoredReadingsAtTheNearestSample() {
        QFETCH(bool, continuous);
        QFETCH(double, x);
        QFETCH(int, sample);
        SensorPageWindow p;
        if (continuous) p.w.RadioButtonSensorContinuo->click();
        // Timestamps are 50 ms apart, so sample k reads k × 50 ms. For example sample 150 reads
        // 7500 ms.
        for (int k = 0; k < 200; ++k) p.times.push_back(static_cast<std::uint64_t>(50 * k));
        QVERIFY(p.history(200));
        // Hides channel 4, so the readout should list only the other seven channels.
        p.w.CheckBoxSensor[4]->click();
        QTest::qWait(1);  // the queued replot lays the plot out
        p.mouse(QEvent::MouseMove, p.at(x));
        const auto& readout = p.w.CursorSensores->readout();
        if (sample < 0) {
            QVERIFY(!readout);
            QVERIFY(p.w.CursorSensores->tooltipText().isEmpty());
            return;
        }
        QVERIFY(readout);
        QCOMPARE(readout->sample, std::size_t(sample));
        QCOMPARE(readout->ms, std::optional<std::uint64_t>(50 * sample));
        QCOMPARE(readout->readings.size(), std::size_t(7));  // channel 4 is hidden
        for (const auto& r : readout->readings) {
            QVERIFY(r.channel != 4);
            // These are the values the history helper stores. Digital channels alternate with the
            // sample's parity. Analog channel c holds (7k + c) mod 1000, so sample 150 on channel
            // 2 gives 1052 mod 1000 = 52.
            const int sent =
                isDigitalChannel(r.channel) ? sample % 2 : (7 * sample + r.channel) % 1000;
            QCOMPARE(r.value, sent);
        }
        QVERIFY(p.w.CursorSensores->tooltipText().contains(QString("Amostra %1").arg(sample)));
        QVERIFY(p.w.CursorSensores->tooltipText().contains(ChartCursor::timeText(50 * sample)));
    }

    // Tenths are rounded: 1249 ms gives 01.2. 59960 ms rounds to 60.0 and carries into a minute.
    // Minutes are never folded into hours: 3723400 ms is 62 minutes 3.4 s, and 50 days is 72000
    // minutes.
    void cursorTimeIsMinutesSecondsAndTenths_data() {
        QTest::addColumn<qint64>("ms");
        QTest::addColumn<QString>("text");
        QTest::newRow("start") << qint64(0) << "00:00.0";
        QTest::newRow("rounds to tenths") << qint64(1249) << "00:01.2";
        QTest::newRow("rounds up into the minute") << qint64(59960) << "01:00.0";
        QTest::newRow("past an hour") << qint64(3723400) << "62:03.4";
        QTest::newRow("past 50 days") << qint64(50) * 86400000 + 1000 << "72000:01.0";
    }
    void cursorTimeIsMinutesSecondsAndTenths() {
        QFETCH(qint64, ms);
        QFETCH(QString, text);
        QCOMPARE(ChartCursor::timeText(static_cast<std::uint64_t>(ms)), text);
    }

    // Something opens over the chart while the cursor shows: the cursor goes, stays
    // away while it is open though the readings move on, and the next move over the
    // chart brings it back.
    void cursorGivesWayToAMenuOrADialog_data() {
        QTest::addColumn<bool>("dialog");
        QTest::newRow("the context menu of a right click") << false;
        QTest::newRow("a dialog") << true;
    }
    // The cursor first sits on sample 50. Then either a modal dialog opens or a right click opens
    // the export menu.
    void cursorGivesWayToAMenuOrADialog() {
        QFETCH(bool, dialog);
        SensorPageWindow p;
        QVERIFY(p.history(100));
        p.mouse(QEvent::MouseMove, p.at(50));
        QCOMPARE(p.cursorSample(), std::optional<std::uint64_t>(50));
        QDialog box(&p.w);
        if (dialog) {
            box.setModal(true);
            box.show();
        } else {
            rightClick(&p.chart, p.at(50).toPoint());
            QVERIFY(p.w.MenuSensoresExportar->isVisible());
        }
        // Two new samples cause replots that would otherwise move the cursor to whatever sample is
        // now under the mouse. The cursor must stay hidden instead.
        QVERIFY(
            p.history(2));  // replots that would move the cursor to the sample now under the mouse
        QTest::qWait(1);
        QCOMPARE(p.cursorSample(), std::nullopt);
        QVERIFY(p.w.CursorSensores->tooltipText().isEmpty());
        // Both are closed whichever one was opened, since closing a widget that is not shown does
        // nothing. The cursor then waits for the mouse to move over the chart again.
        box.close();
        p.w.MenuSensoresExportar->close();
        QVERIFY(p.history(1));
        QTest::qWait(1);
        QCOMPARE(p.cursorSample(), std::nullopt);  // until the mouse moves over the chart
        p.mouse(QEvent::MouseMove, p.at(60));
        QCOMPARE(p.cursorSample(), std::optional<std::uint64_t>(60));
    }
};

QTEST_MAIN(ChartControlsTest)
#include "ChartControlsTest.moc"
