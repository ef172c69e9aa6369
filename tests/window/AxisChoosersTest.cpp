// The choosers of what the axes read, as a user reaches them: the sensor page's
// menu beside the width, which leaves the page's controls where they stand,
// and the drop-down lists of a reopened recording, whose clock time is told
// from the file's last change.
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

#include "ChartAxes.h"
#include "RecordingViewer.h"
#include "SensorPageWindow.h"
#include "TimeTicker.h"

class AxisChoosersTest : public QObject {
    Q_OBJECT
  private slots:
    void theSensorPageMenuSetsTheAxes() {
        SensorPageWindow p;
        auto* button = p.w.findChild<QToolButton*>("ButtonSensoresEixos");
        QVERIFY(button);
        QCOMPARE(button->parentWidget(), p.w.PanelSensoresLegenda);
        QCOMPARE(button->geometry(), QRect(70, 216, 40, 22));
        for (int k = 0; k < 80; ++k) p.times.push_back(1000 + 50 * static_cast<std::uint64_t>(k));
        QVERIFY(p.history(80));
        p.chart.replot(QCustomPlot::rpImmediateRefresh);
        const QVector<QString> samples = p.chart.xAxis->tickVectorLabels();
        QCOMPARE(samples.first(), QString("0"));
        const auto trigger = [&](const char* name) {
            auto* action = button->menu()->findChild<QAction*>(name);
            QVERIFY2(action, name);
            action->trigger();
            p.chart.replot(QCustomPlot::rpImmediateRefresh);
        };
        trigger("ActionEixoX1");
        QVERIFY(p.chart.breaksAtGaps());
        // 80 samples 50 ms apart, 0 to 89 shown: a second every 20 samples.
        QCOMPARE(p.chart.xAxis->tickVector(), (QVector<double>{0, 20, 40, 60}));
        QCOMPARE(p.chart.xAxis->tickVectorLabels(), (QVector<QString>{"0", "1", "2", "3"}));
        SensorProfile profile;
        for (int c = 0; c < kSensorChannels; ++c) profile.channel(c).unit = "V";
        p.chart.setProfile(profile);
        for (int c : {3, 7}) p.w.CheckBoxSensor[c]->click();  // the digital ones hidden
        trigger("ActionEixoY2");
        QCOMPARE(p.chart.yAxis->label(), QString("V"));
        trigger("ActionEixoX0");
        trigger("ActionEixoY0");
        QCOMPARE(p.chart.xAxis->tickVectorLabels(), samples);
        QCOMPARE(p.chart.yAxis->label(), QString());
        QVERIFY(!p.chart.breaksAtGaps());
    }

    void aRecordingReadsItsClockFromTheFile() {
        QTemporaryDir folder;
        const QString path = folder.filePath("gravacao.csv");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("x");
        QVERIFY(file.flush());
        // The last sample, 4 s after the first, written at 10:00:04.
        const QDateTime changed(QDate(2026, 5, 4), QTime(10, 0, 4));
        QVERIFY(file.setFileTime(changed, QFileDevice::FileModificationTime));
        file.close();
        LoadedReadings recording;
        for (int k = 0; k <= 80; ++k)
            for (int c = 0; c < kSensorChannels; ++c)
                recording.history.append(c, isDigitalChannel(c) ? 1 : 500,
                                         60000 + 50 * static_cast<std::uint64_t>(k));
        recording.firstSample = 100;
        RecordingViewer viewer(path, std::move(recording));
        viewer.show();
        auto* time = viewer.findChild<QComboBox*>("ComboBoxGravacaoEixoX");
        auto* values = viewer.findChild<QComboBox*>("ComboBoxGravacaoEixoY");
        QVERIFY(time && values);
        QCOMPARE(viewer.findChild<QLabel*>("LabelGravacaoEixoX")->text(), QString("Eixo X:"));
        QCOMPARE(time->currentIndex(), 0);
        time->setCurrentIndex(2);
        viewer.chart()->replot(QCustomPlot::rpImmediateRefresh);
        QCOMPARE(viewer.chart()->xAxis->tickVectorLabels(),
                 (QVector<QString>{"10:00:00", "10:00:01", "10:00:02", "10:00:03", "10:00:04"}));
        QCOMPARE(viewer.chart()->xAxis->tickVector(), (QVector<double>{100, 120, 140, 160, 180}));
        values->setCurrentIndex(1);
        viewer.chart()->replot(QCustomPlot::rpImmediateRefresh);
        // The readings at 500 and the digital ones at 900, fitted closer than 0 to 1023.
        const QCPRange fitted = viewer.chart()->yAxis->range();
        QVERIFY(fitted.contains(500) && fitted.contains(900));
        QVERIFY2(fitted.lower > 0 && fitted.size() < 1023,
                 qPrintable(QString("%1 .. %2").arg(fitted.lower).arg(fitted.upper)));
    }
};

QTEST_MAIN(AxisChoosersTest)
#include "AxisChoosersTest.moc"
