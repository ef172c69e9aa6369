// The sensor page: one poll's appends, the bottom axis in both modes, the digital
// scaling, odd replies, failures, hiding series and the window width control.
#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QToolButton>
#include <QtTest>
#include <map>

#include "SensorPagePanel.h"
#include "UserEvents.h"

namespace {

// Moves the window width to the target by pressing the arrows, as a user would.
void setWindowWidth(TFormMain& w, int target) {
    while (w.UpDownSensoresJanela->position() < target) w.UpDownSensoresJanela->upButton()->click();
    while (w.UpDownSensoresJanela->position() > target)
        w.UpDownSensoresJanela->downButton()->click();
}

struct SensorPageWindow : SensorPagePanel {
    // Gives series 0 that many points, as earlier polls would have.
    void history(int points) {
        for (int i = 0; i < points; ++i) chart.appendReading(0, 500);
    }
    std::vector<std::size_t> counts() const {
        std::vector<std::size_t> c;
        for (int i = 0; i < kSensorChannels; ++i) c.push_back(chart.pointCount(i));
        return c;
    }
};

}  // namespace

class SensorPageTest : public QObject {
    Q_OBJECT
  private slots:
    void startsInWindowModeWithTheInitialAxes() {
        SensorPageWindow p;
        QVERIFY(p.w.RadioButtonSensorJanela->isChecked());
        QCOMPARE(p.w.EditSensoresJanela->text(), QString("100"));
        QVERIFY(!p.w.EditSensoresJanela->isEnabled());
        QCOMPARE(p.chart.bottomMinimum(), 0.0);
        QCOMPARE(p.chart.bottomMaximum(), 25.0);
        QCOMPARE(p.chart.yAxis->range(), QCPRange(0, 1023));
        for (int i = 0; i < 8; ++i) {
            QVERIFY(p.w.CheckBoxSensor[i]->isChecked());
            QVERIFY(p.chart.isShown(i));
            QCOMPARE(p.chart.seriesPen(i).color(), SensorChart::seriesColor(i));
            QCOMPARE(p.chart.seriesPen(i).width(), 3);
        }
        QCOMPARE(p.w.CheckBoxSensor[3]->text(), QString("03 - Digital"));
        QCOMPARE(p.w.CheckBoxSensor[4]->text(), QString("04 - Anlógico"));
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, p.chart.appendReading(8, 1));
    }

    void windowWidthIsClosedToTypingButLegible() {
        SensorPageWindow p;
        p.w.show();
        QLineEdit* edit = p.w.EditSensoresJanela;
        QVERIFY(!edit->isEnabled());
        // The darkest pixel of the digits against the edit's background.
        const QImage image = edit->grab().toImage();
        auto luminance = [](QColor c) {
            auto channel = [](double v) {
                return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
            };
            return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) +
                   0.0722 * channel(c.blueF());
        };
        double darkest = 1;
        for (int y = 3; y < image.height() - 3; ++y)
            for (int x = 3; x < image.width() - 3; ++x)
                darkest = std::min(darkest, luminance(image.pixelColor(x, y)));
        const double background = luminance(image.pixelColor(image.width() - 4, 3));
        QVERIFY2((background + 0.05) / (darkest + 0.05) >= 4.5,
                 qPrintable(QString::number(darkest)));
    }

    void bottomAxis_data() {
        QTest::addColumn<bool>("continuous");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("m");  // the largest X of series 0 after the poll
        QTest::addColumn<double>("minimum");
        QTest::addColumn<double>("maximum");
        QTest::newRow("first poll") << false << 100 << 0 << 0.0 << 10.0;
        QTest::newRow("M = W") << false << 100 << 100 << 0.0 << 110.0;
        QTest::newRow("M = W + 1") << false << 100 << 101 << 1.0 << 111.0;
        QTest::newRow("M = 150") << false << 100 << 150 << 50.0 << 160.0;
        QTest::newRow("W = 25") << false << 25 << 30 << 5.0 << 40.0;
        QTest::newRow("continuous, one point") << true << 100 << 0 << 0.0 << 0.0;
        QTest::newRow("continuous, M = 10") << true << 100 << 10 << 0.0 << 11.0;
        QTest::newRow("continuous, M = 200") << true << 100 << 200 << 0.0 << 220.0;
    }
    void bottomAxis() {
        QFETCH(bool, continuous);
        QFETCH(int, width);
        QFETCH(int, m);
        QFETCH(double, minimum);
        QFETCH(double, maximum);
        SensorPageWindow p;
        setWindowWidth(p.w, width);
        if (continuous) p.w.RadioButtonSensorContinuo->click();
        p.history(m);
        QVERIFY(p.update());
        QCOMPARE(p.chart.maxX(0), double(m));
        QCOMPARE(p.chart.bottomMinimum(), minimum);
        QCOMPARE(p.chart.bottomMaximum(), maximum);
        QVERIFY(p.chart.xAxis->range().size() > 0);  // a zero-width range is still drawn
    }

    void aChangeOfModeActsFromTheNextPoll() {
        SensorPageWindow p;
        p.w.RadioButtonSensorContinuo->click();
        p.history(1000);
        QVERIFY(p.update());  // M = 1000
        QCOMPARE(p.chart.bottomMaximum(), 1100.0);
        p.w.RadioButtonSensorJanela->click();
        setWindowWidth(p.w, 25);
        QCOMPARE(p.chart.bottomMaximum(), 1100.0);
        QVERIFY(p.update());  // M = 1001
        QCOMPARE(p.chart.bottomMinimum(), 976.0);
        QCOMPARE(p.chart.bottomMaximum(), 1011.0);
    }

    void digitalChannelsAreScaledAndAnaloguesPlottedAsRead() {
        SensorPageWindow p;
        for (std::uint16_t digital : {0, 1, 2}) {
            QVERIFY(p.poll({1023, 0, 65535, digital, 7, 8, 9, digital}));
        }
        // Kept as read, and drawn at reading × 800 + 100.
        p.chart.replot(QCustomPlot::rpImmediateRefresh);
        for (int channel : {3, 7}) {
            const auto& drawn = p.chart.drawnBins(channel);
            for (std::size_t k = 0; k < 3; ++k) {
                QCOMPARE(p.chart.history(channel).at(k), static_cast<std::int32_t>(k));
                const std::int32_t expected = static_cast<std::int32_t>(k) * 800 + 100;
                const auto bin = std::find_if(drawn.begin(), drawn.end(), [k](const auto& b) {
                    return b.x == static_cast<double>(k);
                });
                QVERIFY(bin != drawn.end());
                QCOMPARE(bin->extent.min, expected);
                QCOMPARE(bin->extent.max, expected);
            }
        }
        QCOMPARE(p.chart.history(0).at(0), 1023);
        QCOMPARE(p.chart.history(2).at(0), 65535);
        QCOMPARE(p.chart.yAxis->range(), QCPRange(0, 1023));  // never rescales
    }

    void repliesWithFewerMoreOrNoValues() {
        SensorPageWindow p;
        QVERIFY(p.poll({1, 2, 3}));
        QCOMPARE(p.counts(), (std::vector<std::size_t>{1, 1, 1, 0, 0, 0, 0, 0}));

        p.board.setSensorReadings({1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, static_cast<void>(p.update()));
        QCOMPARE(p.counts(), (std::vector<std::size_t>{2, 2, 2, 1, 1, 1, 1, 1}));
        QCOMPARE(p.chart.bottomMaximum(), 11.0);  // set before the ninth value ended the poll

        p.board.setSensorData({});
        QVERIFY(p.update());
        QCOMPARE(p.counts(), (std::vector<std::size_t>{2, 2, 2, 1, 1, 1, 1, 1}));
        QCOMPARE(p.chart.bottomMaximum(), 11.0);
    }

    void aFailedReadLeavesTheChartAsItWas() {
        SensorPageWindow p;
        QVERIFY(p.update());
        p.board.setSilent(true);
        p.w.TimerSensoresTimer();  // dropped, nothing reaches the user
        QCOMPARE(p.counts(), std::vector<std::size_t>(8, 1));
        QCOMPARE(p.chart.bottomMaximum(), 10.0);
        QVERIFY(p.fixture.boxes().empty());
    }

    void hiddenSeriesKeepTheirPointsAndTheAxisFollowsSeriesZero() {
        SensorPageWindow p;
        p.w.show();
        QTest::mouseClick(p.w.CheckBoxSensor[3], Qt::LeftButton);
        QTest::mouseClick(p.w.CheckBoxSensor[0], Qt::LeftButton);
        QVERIFY(!p.chart.isShown(3));
        QVERIFY(!p.chart.isShown(0));
        for (int i = 0; i < 5; ++i) QVERIFY(p.update());
        QCOMPARE(p.chart.pointCount(3), 5u);
        QCOMPARE(p.chart.bottomMaximum(), 14.0);
        QTest::mouseClick(p.w.CheckBoxSensor[3], Qt::LeftButton);
        QVERIFY(p.chart.isShown(3));
        p.chart.replot(QCustomPlot::rpImmediateRefresh);
        QCOMPARE(p.chart.drawnEntries(3), 5);  // all drawn, those taken while hidden too
    }

    void aPollIsDrawnWithOneReplot() {
        SensorPageWindow p;
        p.w.show();
        QCoreApplication::processEvents();
        QSignalSpy replots(&p.chart, &QCustomPlot::afterReplot);
        QVERIFY(p.update());  // eight appends and sixteen axis settings
        QCOMPARE(replots.count(), 0);
        QCoreApplication::processEvents();
        QCOMPARE(replots.count(), 1);
    }

    void theWindowWidthStopsAtItsLimits() {
        SensorPageWindow p;
        QSignalSpy clicks(p.w.UpDownSensoresJanela, &UpDown::clicked);
        p.w.UpDownSensoresJanela->upButton()->click();
        QCOMPARE(p.w.EditSensoresJanela->text(), QString("125"));
        setWindowWidth(p.w, 25);
        QCOMPARE(p.w.EditSensoresJanela->text(), QString("25"));
        clicks.clear();
        p.w.UpDownSensoresJanela->downButton()->click();
        QCOMPARE(p.w.UpDownSensoresJanela->position(), 25);
        QCOMPARE(clicks.count(), 0);
        QCOMPARE(p.w.EditSensoresJanela->text(), QString("25"));
        setWindowWidth(p.w, 2500);
        QCOMPARE(p.w.EditSensoresJanela->text(), QString("2500"));
        clicks.clear();
        p.w.UpDownSensoresJanela->upButton()->click();
        QCOMPARE(p.w.UpDownSensoresJanela->position(), 2500);
        QCOMPARE(clicks.count(), 0);
    }

    // Ten steps at once from the keyboard's page keys, one from the arrow keys and
    // from each wheel notch over the arrows, Home and End to the limits; each step
    // shown in the edit, and the limits hold.
    void keysAndTheWheelStep_data() {
        QTest::addColumn<int>("from");
        QTest::addColumn<QString>("input");  // a key, or wheel notches: parts joined by +
        QTest::addColumn<int>("to");
        QTest::newRow("Up") << 100 << "Up" << 125;
        QTest::newRow("Down") << 100 << "Down" << 75;
        QTest::newRow("Page Up") << 100 << "PageUp" << 350;
        QTest::newRow("Page Down") << 1000 << "PageDown" << 750;
        QTest::newRow("Page Up near the top") << 2400 << "PageUp" << 2500;
        QTest::newRow("Page Down near the bottom") << 100 << "PageDown" << 25;
        QTest::newRow("Home") << 1000 << "Home" << 25;
        QTest::newRow("End") << 100 << "End" << 2500;
        QTest::newRow("End at the top") << 2500 << "End" << 2500;
        QTest::newRow("a notch away") << 100 << "1" << 125;
        QTest::newRow("two notches back") << 1000 << "-2" << 950;
        QTest::newRow("a notch back at the bottom") << 25 << "-1" << 25;
        QTest::newRow("a notch in halves") << 100 << "0.5+0.5" << 125;
    }
    void keysAndTheWheelStep() {
        QFETCH(int, from);
        QFETCH(QString, input);
        QFETCH(int, to);
        SensorPageWindow p;
        p.w.show();
        UpDown* upDown = p.w.UpDownSensoresJanela;
        setWindowWidth(p.w, from);
        const std::map<QString, Qt::Key> keys{
            {"Up", Qt::Key_Up},         {"Down", Qt::Key_Down},
            {"PageUp", Qt::Key_PageUp}, {"PageDown", Qt::Key_PageDown},
            {"Home", Qt::Key_Home},     {"End", Qt::Key_End}};
        QSignalSpy clicks(upDown, &UpDown::clicked);
        if (keys.count(input))
            QTest::keyClick(upDown, keys.at(input));
        else  // over an arrow, which passes the wheel on to the control
            for (const QString& part : input.split('+'))
                turnWheelBy(upDown->upButton(), qRound(part.toDouble() * 120));
        QCOMPARE(upDown->position(), to);
        QCOMPARE(p.w.EditSensoresJanela->text(), QString::number(to));
        QCOMPARE(clicks.count(), from == to ? 0 : 1);
    }

    // A click on either arrow gives the up-down the focus, so that the keys that
    // follow go on from where the click left it.
    void aClickGivesTheFocusToTheKeys_data() {
        QTest::addColumn<bool>("upArrow");
        QTest::newRow("up arrow") << true;
        QTest::newRow("down arrow") << false;
    }
    void aClickGivesTheFocusToTheKeys() {
        QFETCH(bool, upArrow);
        SensorPageWindow p;
        p.w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&p.w));
        p.w.activateWindow();
        p.w.ChartSensores->setFocus();
        UpDown* upDown = p.w.UpDownSensoresJanela;
        QTest::mouseClick(upArrow ? upDown->upButton() : upDown->downButton(), Qt::LeftButton);
        QCOMPARE(upDown->position(), upArrow ? 125 : 75);
        QTRY_VERIFY(upDown->hasFocus());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
        QCOMPARE(upDown->position(), upArrow ? 150 : 100);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_End);
        QCOMPARE(p.w.EditSensoresJanela->text(), QString("2500"));
    }

    // At its own pace, a held arrow makes single steps for its first second and
    // four at a time after it, so that it can be let go on a value.
    void aHeldArrowStepsSinglyForASecond() {
        SensorPageWindow p;
        p.w.show();
        UpDown* upDown = p.w.UpDownSensoresJanela;
        setWindowWidth(p.w, 25);
        QToolButton* up = upDown->upButton();
        QStringList shown;
        connect(upDown, &UpDown::clicked, upDown, [&] { shown << p.w.EditSensoresJanela->text(); });
        QElapsedTimer held;
        held.start();
        QTest::mousePress(up, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(shown.size() >= 7, 5000);
        QTest::mouseRelease(up, Qt::LeftButton);
        QVERIFY2(held.elapsed() >= 1000, qPrintable(QString::number(held.elapsed())));
        QStringList expected;
        for (const int to : {50, 75, 100, 125, 225, 325}) expected << QString::number(to);
        QCOMPARE(shown.mid(0, 6), expected);
    }

    // Held down, the arrow goes faster: from 25 to 2500 in a part of the 99 single
    // steps, every one a whole number of increments shown in the edit.
    void aHeldArrowAccelerates() {
        SensorPageWindow p;
        p.w.show();
        UpDown* upDown = p.w.UpDownSensoresJanela;
        setWindowWidth(p.w, 25);
        QToolButton* up = upDown->upButton();
        up->setAutoRepeatDelay(10);  // the user's pace does not matter, only the steps
        up->setAutoRepeatInterval(10);
        QSignalSpy clicks(upDown, &UpDown::clicked);
        QStringList shown;
        connect(upDown, &UpDown::clicked, upDown, [&] { shown << p.w.EditSensoresJanela->text(); });
        QTest::mousePress(up, Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(upDown->position(), 2500, 5000);
        QTest::mouseRelease(up, Qt::LeftButton);
        // Four single steps, then four increments a click: 28 clicks.
        QVERIFY2(clicks.count() <= 28, qPrintable(QString::number(clicks.count())));
        QCOMPARE(shown.first(), QString("50"));  // a held arrow starts with single steps
        QCOMPARE(shown.last(), QString("2500"));
        for (const QString& text : shown) QCOMPARE(text.toInt() % 25, 0);
        // A click after the hold is one step again.
        up->click();
        QCOMPARE(upDown->position(), 2500);
        upDown->downButton()->click();
        QCOMPARE(upDown->position(), 2475);
    }

    // Every hold starts again with single steps, of the arrow held before as of
    // the other: up past the single steps and let go short of the top, up again
    // to the top, and down to the bottom.
    void eachHoldStartsWithSingleSteps() {
        SensorPageWindow p;
        p.w.show();
        UpDown* upDown = p.w.UpDownSensoresJanela;
        setWindowWidth(p.w, 25);
        QStringList shown;
        connect(upDown, &UpDown::clicked, upDown, [&] { shown << p.w.EditSensoresJanela->text(); });
        // Each arrow is held until the position reaches the hold's mark; 500
        // takes eight clicks, the last four of four steps each.
        const struct {
            QToolButton* arrow;
            int direction;
            int until;
        } holds[] = {{upDown->upButton(), +1, 500},
                     {upDown->upButton(), +1, 2500},
                     {upDown->downButton(), -1, 25}};
        for (const auto& hold : holds) {
            hold.arrow->setAutoRepeatDelay(20);
            hold.arrow->setAutoRepeatInterval(20);
            const int from = upDown->position();
            QStringList single;
            for (int k = 1; k <= 4; ++k) single << QString::number(from + hold.direction * 25 * k);
            shown.clear();
            QTest::mousePress(hold.arrow, Qt::LeftButton);
            QTRY_VERIFY_WITH_TIMEOUT(hold.direction * (upDown->position() - hold.until) >= 0, 5000);
            QTest::mouseRelease(hold.arrow, Qt::LeftButton);
            QCOMPARE(shown.mid(0, 4), single);
        }
    }

    void plotsOnlyOnItsPageAndContinuesWhereItStopped() {
        ScriptedBoard board;
        PanelFixture fixture({board.devicePath()});
        TFormMain& w = fixture.window();
        SensorChart& chart = *w.ChartSensores;
        QTest::qWait(200);
        QCOMPARE(chart.pointCount(0), 0u);  // page 0: the poll does nothing
        w.PageControlDemo->setCurrentIndex(TFormMain::kPageSensors);
        QTRY_VERIFY(chart.pointCount(0) >= 3);
        w.PageControlDemo->setCurrentIndex(TFormMain::kPageInputsOutputs);
        const std::size_t left = chart.pointCount(0);
        QTest::qWait(300);
        QCOMPARE(chart.pointCount(0), left);
        w.PageControlDemo->setCurrentIndex(TFormMain::kPageSensors);
        QTRY_VERIFY(chart.pointCount(0) > left);
        QCOMPARE(chart.maxX(0), double(chart.pointCount(0) - 1));  // X runs on without a gap
    }
};

QTEST_MAIN(SensorPageTest)
#include "SensorPageTest.moc"
