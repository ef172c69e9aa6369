// What a recording promises and what shows where the polls stopped: while a
// recording runs the sensors are polled on every page, its failure box leaves
// the polls running, a stretch without polls is marked as a gap on the chart
// and in a recording read back, and a recording read back numbers its samples
// as its file does.
#include <QApplication>
#include <QMessageBox>
#include <QMouseEvent>
#include <QTabBar>
#include <QTimer>
#include <QtTest>
#include <chrono>
#include <cmath>
#include <thread>

#include "ChartCursor.h"
#include "ErrorBox.h"
#include "ReadingsCsvParser.h"
#include "RecordingPage.h"

namespace {

// The page with the sensor timer's ticks run by the test, each 50 ms on a
// clock that runs whether the chart polls or not.
struct TickingPage : RecordingPage {
    std::uint64_t wall = 0;

    // Changes the page as the user does, with a click on its tab.
    void showPage(int page) {
        QTabBar* tabs = w.PageControlDemo->tabBar();
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(page).center());
    }
    // One tick of the sensor timer; whether it polled. On a busy machine the
    // board can answer after the kit's byte wait (see SensorPagePanel): where
    // a poll is due, a tick that got nothing is followed by the next ones.
    bool tick(bool pollDue) {
        for (int attempt = 0; attempt < (pollDue ? 5 : 1); ++attempt) {
            const std::size_t before = chart.pointCount(0);
            w.TimerSensoresTimer();
            if (chart.pointCount(0) > before) return true;
            if (pollDue) std::this_thread::sleep_for(std::chrono::milliseconds(200));
        }
        return false;
    }
    void ticks(int count, bool pollsDue) {
        chart.setClock([this] { return wall; });
        for (int k = 0; k < count; ++k) {
            wall += 50;
            QCOMPARE(tick(pollsDue), pollsDue);
        }
    }
};

// The pixel column of a sample number's X on a chart's plot.
int columnAt(const SensorChart& chart, double x) {
    return static_cast<int>(std::lround(chart.xAxis->coordToPixel(x)));
}

// Pixels of the chart's text colour in a pixel column of its plot, as drawn.
int textPixelsInColumn(SensorChart& chart, int column) {
    chart.replot(QCustomPlot::rpImmediateRefresh);
    const QImage image = chart.grab().toImage();
    const QRect plot = chart.axisRect()->rect();
    const QRgb text = chart.palette().color(QPalette::Text).rgb();
    int count = 0;
    for (int y = plot.top() + 1; y < plot.bottom(); ++y) count += image.pixel(column, y) == text;
    return count;
}

}  // namespace

class RecordingPollsTest : public QObject {
    Q_OBJECT
  private slots:
    // A recording promises every poll: while one runs the sensors are polled on
    // every page, into the chart and the file. Without one, only on the sensor page.
    void everyTickPollsWhileARecordingRuns_data() {
        QTest::addColumn<int>("page");
        QTest::addColumn<bool>("recording");
        QTest::newRow("introduction, recording") << TFormMain::kPageIntroduction << true;
        QTest::newRow("kit, recording") << TFormMain::kPageKit << true;
        QTest::newRow("inputs and outputs, recording") << TFormMain::kPageInputsOutputs << true;
        QTest::newRow("sensors, recording") << TFormMain::kPageSensors << true;
        QTest::newRow("introduction, no recording") << TFormMain::kPageIntroduction << false;
        QTest::newRow("inputs and outputs, no recording") << TFormMain::kPageInputsOutputs << false;
    }
    void everyTickPollsWhileARecordingRuns() {
        QFETCH(int, page);
        QFETCH(bool, recording);
        constexpr int kTicks = 8;
        TickingPage p;
        for (int k = 0; k < 3; ++k) QVERIFY(p.poll(pollNumber(k)));
        const QString path = recording ? p.startRecording() : QString();
        p.showPage(page);
        QCOMPARE(p.w.PageControlDemo->currentIndex(), page);
        const bool polls = recording || page == TFormMain::kPageSensors;
        std::vector<Poll> sent;
        for (int k = 0; k < kTicks; ++k) {
            sent.push_back(pollNumber(3 + k));
            p.board.setSensorReadings(sent.back());
            QCOMPARE(p.tick(polls), polls);
        }
        QCOMPARE(p.chart.pointCount(0), std::size_t(3 + (polls ? kTicks : 0)));
        if (!recording) return;
        p.showPage(TFormMain::kPageSensors);
        QTest::mouseClick(p.w.ButtonSensoresGravar, Qt::LeftButton);
        QVERIFY(!p.w.ButtonSensoresGravar->isChecked());
        const LoadedReadings file = loadReadingsCsv(path);
        QCOMPARE(file.firstSample, std::size_t{3});
        QCOMPARE(readingsOf(file.history), readingsOf(sent));
        QVERIFY(file.history.gaps().empty());
        QVERIFY(p.fixture.boxes().empty());
    }

    // The box that says the recording stopped is modal, and the timers tick on
    // under it: the polls go on while it is open.
    void theFailureBoxLeavesThePollsRunning() {
        constexpr int kBoxOpenMs = 700;
        TickingPage p;
        int pollsUnderTheBox = -1;
        QString said;
        setErrorBox([&](const QString& caption, const QString& text) {
            said = text;
            const std::size_t before = p.chart.pointCount(0);
            QMessageBox box(QMessageBox::Critical, caption, text, QMessageBox::Ok);
            QTimer::singleShot(kBoxOpenMs, &box, &QMessageBox::accept);
            box.exec();
            pollsUnderTheBox = static_cast<int>(p.chart.pointCount(0) - before);
        });
        const QString path = p.folder.filePath("cheio.csv");
        QVERIFY(QFile::link("/dev/full", path));
        p.startRecording("cheio.csv");
        QVERIFY(p.w.ButtonSensoresGravar->isChecked());
        p.w.TimerSensores->start();
        // The writer finds the device full within its interval; the next poll tells.
        QTRY_VERIFY_WITH_TIMEOUT(pollsUnderTheBox >= 0, 5000);
        p.w.TimerSensores->stop();
        setErrorBox({});
        QVERIFY2(said.contains(path), qPrintable(said));
        QVERIFY(!p.w.ButtonSensoresGravar->isChecked());
        // A tick every 50 ms: a third of them is plenty on a busy machine, none a fault.
        QVERIFY2(pollsUnderTheBox >= kBoxOpenMs / 50 / 3,
                 qPrintable(QString("%1 polls under the box").arg(pollsUnderTheBox)));
    }

    // Where the polls stopped (the page left without a recording, the link lost),
    // the chart marks the gap between the samples on either side, and so does a
    // recording read back.
    void aStretchWithoutPollsIsMarkedAsAGap_data() {
        QTest::addColumn<bool>("linkLost");  // else the page is left
        QTest::addColumn<bool>("recording");
        QTest::addColumn<bool>("gap");
        QTest::newRow("the page left") << false << false << true;
        QTest::newRow("the link lost") << true << false << true;
        QTest::newRow("the link lost while recording") << true << true << true;
        QTest::newRow("the page left while recording") << false << true << false;
    }
    void aStretchWithoutPollsIsMarkedAsAGap() {
        QFETCH(bool, linkLost);
        QFETCH(bool, recording);
        QFETCH(bool, gap);
        TickingPage p;
        p.board.setSensorReadings(pollNumber(1));
        p.ticks(3, true);
        const QString path = recording ? p.startRecording() : QString();
        p.ticks(5, true);  // samples 3 to 7
        if (linkLost)
            p.board.setSilent(true);
        else
            p.showPage(TFormMain::kPageIntroduction);
        p.ticks(20, recording && !linkLost);  // a second
        if (linkLost)
            p.board.setSilent(false);
        else
            p.showPage(TFormMain::kPageSensors);
        p.ticks(5, true);

        const std::vector<std::size_t> gaps =
            gap ? std::vector<std::size_t>{8} : std::vector<std::size_t>{};
        QCOMPARE(p.chart.sensorHistory().gaps(), gaps);
        // Between samples 7 and 8, a dashed line down the plot.
        const int column = columnAt(p.chart, 7.5);
        const int marked = textPixelsInColumn(p.chart, column);
        QCOMPARE(p.chart.gapMarks().markedColumns(),
                 gap ? std::vector<int>{column} : std::vector<int>{});
        if (gap)
            QVERIFY2(marked > p.chart.axisRect()->height() / 4,
                     qPrintable(QString::number(marked)));
        else
            QVERIFY2(marked < 10, qPrintable(QString::number(marked)));
        if (!recording) return;

        QTest::mouseClick(p.w.ButtonSensoresGravar, Qt::LeftButton);
        const LoadedReadings file = loadReadingsCsv(path);
        const std::vector<std::size_t> inFile =
            gap ? std::vector<std::size_t>{5} : std::vector<std::size_t>{};
        QCOMPARE(file.history.gaps(), inFile);
        p.open(path);
        const auto windows = RecordingPage::openRecordings();
        QCOMPARE(windows.size(), 1);
        SensorChart& shown = *windows[0]->chart();
        QCOMPARE(shown.sensorHistory().gaps(), inFile);
        QVERIFY(QTest::qWaitForWindowExposed(windows[0]));
        shown.replot(QCustomPlot::rpImmediateRefresh);
        // Numbered from the recording's first sample, 3: the same X as on the live chart.
        QCOMPARE(shown.gapMarks().markedColumns(),
                 gap ? std::vector<int>{columnAt(shown, 7.5)} : std::vector<int>{});
    }

    // A recording read back numbers its samples as its file does: on the axis,
    // in the cursor's tooltip and in the picture's legend.
    void aReopenedRecordingKeepsItsSampleNumbers_data() {
        QTest::addColumn<bool>("english");
        QTest::addColumn<int>("first");
        QTest::newRow("from 0") << false << 0;
        QTest::newRow("from 7185") << false << 7185;
        QTest::newRow("from 7185, English") << true << 7185;
    }
    void aReopenedRecordingKeepsItsSampleNumbers() {
        QFETCH(bool, english);
        QFETCH(int, first);
        constexpr int kRows = 40;
        TickingPage p;
        QByteArray text = english ? kEnglishHeader : kHeader;
        const char separator = english ? ',' : ';';
        for (int k = 0; k < kRows; ++k) {
            QByteArrayList cells{QByteArray::number(first + k),
                                 english ? QByteArray::number(k * 0.05, 'f', 3)
                                         : QByteArray::number(k * 0.05, 'f', 3).replace('.', ',')};
            for (int c = 0; c < kSensorChannels; ++c)
                cells << QByteArray::number(isDigitalChannel(c) ? k % 2 : 10 * k + c);
            text += cells.join(separator) + "\n";
        }
        const QString path = p.folder.filePath("leituras.csv");
        writeFile(path, text);
        p.open(path);
        const auto windows = RecordingPage::openRecordings();
        QCOMPARE(windows.size(), 1);
        RecordingViewer& viewer = *windows[0];
        SensorChart& chart = *viewer.chart();
        QVERIFY(QTest::qWaitForWindowExposed(&viewer));
        QCOMPARE(chart.shownRange(), QCPRange(first, first + kRows - 1));
        chart.replot(QCustomPlot::rpImmediateRefresh);
        const QVector<QString> labels = chart.xAxis->tickVectorLabels();
        QVERIFY(labels.size() >= 2);
        for (const QString& label : labels) {
            const double number = label.toDouble();
            QVERIFY2(number >= first && number <= first + kRows - 1, qPrintable(label));
        }

        const double x = first + 17;
        const QPoint at(static_cast<int>(std::lround(chart.xAxis->coordToPixel(x))),
                        chart.axisRect()->top() + chart.axisRect()->height() / 3);
        // Straight to the chart: the viewer opens from the loader's tick, and the
        // main window may lie above it where the platform looks for the mouse.
        QMouseEvent move(QEvent::MouseMove, QPointF(at), chart.mapToGlobal(QPointF(at)),
                         Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(&chart, &move);
        const auto& readout = viewer.cursor()->readout();
        QVERIFY(readout);
        QCOMPARE(readout->sample, std::size_t(first + 17));
        QCOMPARE(readout->readings.at(1).value, 10 * 17 + 1);  // the file's row 17
        const QString tip = viewer.cursor()->tooltipText();
        QVERIFY2(tip.contains(QString("Amostra %1").arg(first + 17)), qPrintable(tip));

        const QString picture = p.folder.filePath("grafico.svg");
        setSaveFileChooser([picture](QWidget*, const SaveFileRequest&) { return picture; });
        QTest::mouseClick(viewer.findChild<QPushButton*>("ButtonGravacaoImagem"), Qt::LeftButton);
        QFile file(picture);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray legend =
            QString("Amostras: %1 a %2").arg(first).arg(first + kRows - 1).toUtf8();
        QVERIFY2(file.readAll().contains(legend), legend.constData());
        QVERIFY(p.fixture.boxes().empty());
    }
};

QTEST_MAIN(RecordingPollsTest)
#include "RecordingPollsTest.moc"
