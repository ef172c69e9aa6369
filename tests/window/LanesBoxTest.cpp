// "Faixas" on the sensor page: off at start, below the legend's other controls
// and over none of them; checked, the chart puts each channel in a lane and the
// cursor still reads the sample under the mouse, with the same tooltip.
#include <QCheckBox>
#include <QtTest>

#include "SensorPageWindow.h"

class LanesBoxTest : public QObject {
    Q_OBJECT
  private slots:
    void offAtStartBesideTheOtherControls() {
        SensorPageWindow p;
        QCheckBox* box = p.w.CheckBoxSensoresFaixas;
        QCOMPARE(box->objectName(), QString("CheckBoxSensoresFaixas"));
        QCOMPARE(box->text(), QString("Faixas"));
        QVERIFY(!box->isChecked());
        QVERIFY(!p.chart.lanes().isOn());
        QCOMPARE(box->parentWidget(), p.w.PanelSensoresLegenda);
        for (QWidget* other :
             p.w.PanelSensoresLegenda->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (other == box || !other->isVisible()) continue;
            QVERIFY2(!other->geometry().intersects(box->geometry()),
                     qPrintable(other->objectName()));
        }
        QVERIFY(p.w.PanelSensoresLegenda->rect().contains(box->geometry()));
    }

    void checkedPutsTheChannelsInLanesAndTheCursorStillReads() {
        SensorPageWindow p;
        QVERIFY(p.history(300));
        p.chart.replot(QCustomPlot::rpImmediateRefresh);
        p.mouse(QEvent::MouseMove, p.at(250));
        QCOMPARE(p.cursorSample(), std::optional<std::uint64_t>(250));
        const QString tooltip = p.w.CursorSensores->tooltipText();
        QVERIFY(!tooltip.isEmpty());

        QTest::mouseClick(p.w.CheckBoxSensoresFaixas, Qt::LeftButton, {},
                          QPoint(6, p.w.CheckBoxSensoresFaixas->height() / 2));
        QVERIFY(p.w.CheckBoxSensoresFaixas->isChecked());
        QVERIFY(p.chart.lanes().isOn());
        p.chart.replot(QCustomPlot::rpImmediateRefresh);
        p.mouse(QEvent::MouseMove, p.at(240));
        p.mouse(QEvent::MouseMove, p.at(250));
        QCOMPARE(p.cursorSample(), std::optional<std::uint64_t>(250));
        QCOMPARE(p.w.CursorSensores->tooltipText(), tooltip);

        QTest::mouseClick(p.w.CheckBoxSensoresFaixas, Qt::LeftButton, {},
                          QPoint(6, p.w.CheckBoxSensoresFaixas->height() / 2));
        QVERIFY(!p.chart.lanes().isOn());
    }
};

QTEST_MAIN(LanesBoxTest)
#include "LanesBoxTest.moc"
