// "Faixas" on the sensor page: off at start, below the legend's other controls
// and over none of them; checked, the chart puts each channel in a lane and the
// cursor still reads the sample under the mouse, with the same tooltip; the
// value axis fitted or in units from the "Eixos" menu, the lanes keep the
// readings' range and their captions.
#include <QCheckBox>
#include <QMenu>
#include <QToolButton>
#include <QtTest>

#include "SensorPageWindow.h"

// Each slot builds its own SensorPageWindow, so the lanes switch, the loaded history and the axis
// choices never carry over from one test to the next.
class LanesBoxTest : public QObject {
    Q_OBJECT
  private slots:
    // The box must start unchecked with the chart's lanes off, and must sit inside the legend
    // panel without covering any of that panel's other controls.
    void offAtStartBesideTheOtherControls() {
        SensorPageWindow p;
        QCheckBox* box = p.w.CheckBoxSensoresFaixas;
        QCOMPARE(box->objectName(), QString("CheckBoxSensoresFaixas"));
        QCOMPARE(box->text(), QString("Faixas"));
        QVERIFY(!box->isChecked());
        QVERIFY(!p.chart.lanes().isOn());
        // The box must be a direct child of the legend panel, so its geometry and the other
        // children's geometries are in the same coordinates and can be compared directly.
        QCOMPARE(box->parentWidget(), p.w.PanelSensoresLegenda);
        for (QWidget* other :
             p.w.PanelSensoresLegenda->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            // Hidden children take no room in the panel, so they are left out of the overlap
            // check.
            if (other == box || !other->isVisible()) continue;
            QVERIFY2(!other->geometry().intersects(box->geometry()),
                     qPrintable(other->objectName()));
        }
        // The whole box must lie inside the panel's own rectangle, so no part of it is clipped.
        QVERIFY(p.w.PanelSensoresLegenda->rect().contains(box->geometry()));
    }

    void checkedPutsTheChannelsInLanesAndTheCursorStillReads() {
        SensorPageWindow p;
        // history(300) must report success. The samples 240 and 250 used below both fall within
        // those 300 samples.
        QVERIFY(p.history(300));
        // The immediate replot brings the axes up to date before p.at turns a sample number into a
        // mouse position.
        p.chart.replot(QCustomPlot::rpImmediateRefresh);
        p.mouse(QEvent::MouseMove, p.at(250));
        QCOMPARE(p.cursorSample(), std::optional<std::uint64_t>(250));
        const QString tooltip = p.w.CursorSensores->tooltipText();
        QVERIFY(!tooltip.isEmpty());

        // The click lands near the box's left edge at half its height, so it toggles the box the
        // way a user's click would.
        QTest::mouseClick(p.w.CheckBoxSensoresFaixas, Qt::LeftButton, {},
                          QPoint(6, p.w.CheckBoxSensoresFaixas->height() / 2));
        QVERIFY(p.w.CheckBoxSensoresFaixas->isChecked());
        QVERIFY(p.chart.lanes().isOn());
        p.chart.replot(QCustomPlot::rpImmediateRefresh);
        // The cursor first moves to sample 240 and then back to 250. The cursor must actually
        // move, so the reading at 250 is taken again under the lane layout and is not left over
        // from before.
        p.mouse(QEvent::MouseMove, p.at(240));
        p.mouse(QEvent::MouseMove, p.at(250));
        QCOMPARE(p.cursorSample(), std::optional<std::uint64_t>(250));
        // The tooltip must match the one read before the lanes were on. Putting channels in lanes
        // changes how they are drawn, not what the cursor reports.
        QCOMPARE(p.w.CursorSensores->tooltipText(), tooltip);

        QTest::mouseClick(p.w.CheckBoxSensoresFaixas, Qt::LeftButton, {},
                          QPoint(6, p.w.CheckBoxSensoresFaixas->height() / 2));
        // A second click on the box turns the lanes off again.
        QVERIFY(!p.chart.lanes().isOn());
    }

    // Each row names one entry of the "Eixos" menu by its action's object name. The test looks
    // that action up and triggers it.
    void theLanesKeepTheirRangeAndCaptionsFittedOrInUnits_data() {
        QTest::addColumn<QString>("entry");
        QTest::newRow("fitted") << "ActionEixoY1";
        QTest::newRow("in units") << "ActionEixoY2";
    }
    void theLanesKeepTheirRangeAndCaptionsFittedOrInUnits() {
        QFETCH(QString, entry);
        SensorPageWindow p;
        QVERIFY(p.history(300));
        // Every channel gets a name, the unit "V" and a calibration of 5.0/1023 per count with no
        // offset. For example, a raw reading of 1023 maps to 5.0 V.
        SensorProfile profile;
        for (int c = 0; c < kSensorChannels; ++c) {
            profile.channel(c).name = "Sensor " + std::to_string(c);
            profile.channel(c).unit = "V";
            profile.channel(c).calibration = Calibration{5.0 / 1023, 0};
        }
        p.chart.setProfile(profile);
        for (int c : {3, 7}) p.w.CheckBoxSensor[c]->click();  // one unit, one calibration
        // Ten samples whose readings span some 70 of the 1023.
        p.chart.setBottomMinimum(250);
        p.chart.setBottomMaximum(260);
        auto* axes = p.w.findChild<QToolButton*>("ButtonSensoresEixos");
        QVERIFY(axes);
        auto* choice = axes->menu()->findChild<QAction*>(entry);
        QVERIFY(choice);
        choice->trigger();
        p.chart.replot(QCustomPlot::rpImmediateRefresh);
        // The range chosen by the menu entry is kept, so the test can check that it comes back
        // once the lanes are turned off.
        const QCPRange chosen = p.chart.yAxis->range();
        const bool units = entry == "ActionEixoY2";
        // Only the fitted choice is checked for a narrow range. Readings that span about 70 counts
        // must give a range smaller than 200.
        if (!units) QVERIFY(chosen.size() < 200);
        p.w.CheckBoxSensoresFaixas->click();
        QVERIFY(p.chart.lanes().isOn());
        p.chart.replot(QCustomPlot::rpImmediateRefresh);
        // With the lanes on, the value axis takes the fixed range from kLeftMinimum to
        // kLeftMaximum, whichever menu entry was chosen.
        QCOMPARE(p.chart.yAxis->range(),
                 QCPRange(SensorChart::kLeftMinimum, SensorChart::kLeftMaximum));
        // The axis keeps the "V" caption only when the units entry was chosen. The fitted choice
        // leaves it empty.
        QCOMPARE(p.chart.yAxis->label(), units ? QString("V") : QString());
        const QRectF plot = p.chart.axisRect()->rect();
        for (int c = 0; c < kSensorChannels; ++c) {
            const QCPItemText* caption = p.chart.lanes().label(c);
            // A channel's lane caption is shown exactly when that channel's checkbox is checked,
            // and it reads the same as the checkbox.
            QCOMPARE(caption->visible(), p.w.CheckBoxSensor[c]->isChecked());
            if (!caption->visible()) continue;
            QCOMPARE(caption->text(), p.w.CheckBoxSensor[c]->text());
            const QRectF box(caption->topLeft->pixelPosition(),
                             caption->bottomRight->pixelPosition());
            // The caption's box is shrunk by one pixel on each side, so a caption that only
            // touches the plot's edge still counts as inside it.
            QVERIFY2(plot.contains(box.adjusted(1, 1, -1, -1)), qPrintable(caption->text()));
        }
        p.w.CheckBoxSensoresFaixas->click();
        p.chart.replot(QCustomPlot::rpImmediateRefresh);
        // With the lanes off again, the value axis must return to exactly the range the menu entry
        // had chosen.
        QCOMPARE(p.chart.yAxis->range(), chosen);
    }
};

// QTEST_MAIN provides main(). It creates the application and runs every private slot in order.
QTEST_MAIN(LanesBoxTest)
#include "LanesBoxTest.moc"
