// What "Abrir gravação…" meets on the disk: files that are no files, a file cut
// short while it is read, and recordings long enough that reading them takes
// seconds, during which the window and its polls go on; and where its dialog opens.
#include <malloc.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QProgressDialog>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <fstream>

#include "ReadingsCsv.h"
#include "ReadingsCsvParser.h"
#include "RecordingPage.h"

namespace {

// A record of that many polls, poll k holding pollNumber(k) 50 ms after the one before.
SensorHistory recordOf(int polls) {
    SensorHistory record;
    for (int k = 0; k < polls; ++k) {
        const Poll poll = pollNumber(k);
        for (int c = 0; c < kSensorChannels; ++c)
            record.append(c, poll[c], static_cast<std::uint64_t>(k) * 50);
    }
    return record;
}

void writeRecord(const QString& path, const SensorHistory& record) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QVERIFY(writeReadingsCsv(file, record));
}

std::size_t bytesOf(const SensorHistory& record) {
    std::size_t bytes = record.times().bytesUsed();
    for (int c = 0; c < kSensorChannels; ++c) bytes += record.history(c).bytesUsed();
    return bytes;
}

// The process's peak resident memory in bytes since the last reset; 0 where unknown.
std::size_t peakMemory() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.starts_with("VmHWM:")) return std::stoul(line.substr(6)) * 1024;
    return 0;
}

// Hands the memory freed so far back to the system first, so that what the
// reading takes shows as growth rather than as reuse.
bool resetPeakMemory() {
    ::malloc_trim(0);
    std::ofstream clear("/proc/self/clear_refs");
    return static_cast<bool>(clear << "5" << std::flush);
}

// The longest time between the ticks of a 10 ms timer, for as long as it lives.
class StallMeter {
  public:
    StallMeter() {
        clock_.start();
        timer_.callOnTimeout([this] {
            longest_ = std::max(longest_, clock_.restart());
            if (tick_) tick_();
        });
        timer_.start(10);
    }
    void onTick(std::function<void()> tick) { tick_ = std::move(tick); }
    qint64 longestMs() const { return longest_; }

  private:
    QTimer timer_;
    QElapsedTimer clock_;
    qint64 longest_ = 0;
    std::function<void()> tick_;
};

constexpr int kLongRecording = 400000;  // polls: a few seconds' reading in a test build

}  // namespace

class RecordingFileTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() { writeRecord(long_.filePath("longa.csv"), recordOf(kLongRecording)); }

    void whatIsNoRegularFileIsRefusedAtOnce_data() {
        QTest::addColumn<QString>("made");
        QTest::newRow("a FIFO") << "fifo";
        QTest::newRow("a link to a FIFO") << "link";
        QTest::newRow("a folder") << "folder";
        QTest::newRow("/dev/zero") << "/dev/zero";
        QTest::newRow("/dev/urandom") << "/dev/urandom";
    }
    void whatIsNoRegularFileIsRefusedAtOnce() {
        QFETCH(QString, made);
        RecordingPage p;
        QString path = made;
        if (!made.startsWith('/')) {
            path = p.folder.filePath(made + ".csv");
            const QString fifo = p.folder.filePath("fifo.csv");
            QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
            if (made == "link") QVERIFY(QFile::link(fifo, path));
            if (made == "folder") QVERIFY(QDir(p.folder.path()).mkdir("folder.csv"));
        }
        QElapsedTimer clock;
        clock.start();
        p.startOpening(path);
        QVERIFY(clock.elapsed() < 200);  // the window does not wait for the file
        QTRY_VERIFY_WITH_TIMEOUT(!p.loader(), 2000);
        QCOMPARE(RecordingPage::openRecordings().size(), 0);
        QCOMPARE(p.fixture.boxes().size(), std::size_t{1});
        QCOMPARE(p.fixture.boxes()[0].text,
                 QString("Não foi possível ler \"%1\": não é um arquivo comum.").arg(path));
    }

    // Cut short, the file only ends sooner: what was read before the cut, and
    // what is still there after it, reads as it was written.
    void aFileCutShortWhileReadEndsThere_data() {
        QTest::addColumn<qint64>("cutAt");
        QTest::newRow("cut mid-line at 2 MB") << qint64((2 << 20) + 17);
        QTest::newRow("emptied") << qint64(0);
    }
    void aFileCutShortWhileReadEndsThere() {
        QFETCH(qint64, cutAt);
        QTemporaryDir folder;
        const QString path = folder.filePath("encolhe.csv");
        const SensorHistory written = recordOf(100000);
        writeRecord(path, written);
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray text = file.readAll();
        std::uint64_t readAtCut = 0;
        const auto read = loadReadingsCsv(path, [&](std::uint64_t done, std::uint64_t) {
            if (readAtCut == 0) {
                readAtCut = done;
                QFile::resize(path, cutAt);
            }
            return true;
        });
        QVERIFY(read);
        QVERIFY(readAtCut < std::uint64_t(text.size()));
        const QByteArray kept = text.left(std::max<qint64>(cutAt, qint64(readAtCut)));
        const auto rows = static_cast<std::size_t>(kept.count('\n') - 1);
        QCOMPARE(read->history.rows(), rows);
        QCOMPARE(read->partialLine, kept.endsWith('\n') ? 0 : rows + 2);
        for (int c = 0; c < kSensorChannels; ++c)
            for (std::size_t k = 0; k < rows; ++k)
                QCOMPARE(read->history.history(c).at(k), written.history(c).at(k));
    }

    // Read piece by piece into the history: no copy of the file is kept, and
    // the history grows as it would from the polls.
    void readingKeepsWithinTwiceTheHistorysBytes() {
        QTemporaryDir folder;
        const QString path = folder.filePath("milhao.csv");
        writeRecord(path, recordOf(1000000));
        if (!resetPeakMemory() || peakMemory() == 0) QSKIP("no peak memory to read here");
        const std::size_t before = peakMemory();
        const LoadedReadings read = loadReadingsCsv(path);
        const std::size_t grown = peakMemory() - before;
        const std::size_t history = bytesOf(read.history);
        qInfo("file %lld bytes, history %zu bytes, peak memory grew %zu bytes",
              QFileInfo(path).size(), history, grown);
        QCOMPARE(read.history.rows(), std::size_t{1000000});
        QVERIFY2(grown <= 2 * history, qPrintable(QString::number(grown)));
    }

    void aLongRecordingOpensWhileTheWindowAndItsPollsGoOn() {
        RecordingPage p;
        StallMeter meter;
        int polls = 0, progress = 0;
        bool failed = false;
        QElapsedTimer clock;
        // A poll every 50 ms, as the window's timer makes them.
        meter.onTick([&] {
            if (p.loader() && p.loader()->progress())
                progress = std::max(progress, p.loader()->progress()->value());
            if (clock.isValid() && p.loader() && clock.elapsed() / 50 > polls)
                failed = failed || !p.poll(pollNumber(polls++));
        });
        const std::size_t chartBefore = p.chart.pointCount(0);
        clock.start();
        p.startOpening(long_.filePath("longa.csv"));
        QVERIFY(p.loader() && p.loader()->progress());
        QVERIFY(p.loader()->progress()->findChild<QPushButton*>());
        QTRY_VERIFY_WITH_TIMEOUT(!p.loader(), 60000);
        const qint64 took = clock.elapsed();
        qInfo("read in %lld ms; longest stall %lld ms; %d polls meanwhile", took, meter.longestMs(),
              polls);
        QVERIFY(!failed);
        QVERIFY2(meter.longestMs() < 250, qPrintable(QString::number(meter.longestMs())));
        QVERIFY(polls >= took / 100);
        QCOMPARE(p.chart.pointCount(0), chartBefore + std::size_t(polls));
        if (took > 2 * RecordingLoader::kShowProgressAfterMs) QVERIFY(progress > 0);
        const auto windows = RecordingPage::openRecordings();
        QCOMPARE(windows.size(), 1);
        QCOMPARE(readingsOf(windows[0]->chart()->sensorHistory()),
                 readingsOf(recordOf(kLongRecording)));
        QVERIFY(p.fixture.boxes().empty());
    }

    void cancellingStopsTheReadingAndOpensNothing() {
        RecordingPage p;
        p.startOpening(long_.filePath("longa.csv"));
        QVERIFY(p.loader());
        QElapsedTimer clock;
        clock.start();
        auto* cancel = p.loader()->progress()->findChild<QPushButton*>();
        QVERIFY(cancel);
        QCOMPARE(cancel->text(), QString("Cancelar"));
        cancel->click();
        QTRY_VERIFY_WITH_TIMEOUT(!p.loader(), 1000);
        qInfo("ended %lld ms after the cancel", clock.elapsed());
        QCOMPARE(RecordingPage::openRecordings().size(), 0);
        QVERIFY(p.fixture.boxes().empty());
    }

    // The open dialog itself, not a test's stand-in, starts in the folder the
    // last recording went to.
    void theOpenDialogStartsWhereTheLastRecordingWent() {
        RecordingPage p;
        QVERIFY(QDir(p.folder.path()).mkdir("aulas"));
        p.startRecording("aulas/gravacao.csv");
        QVERIFY(p.poll(pollNumber(0)));
        p.w.ButtonSensoresGravar->click();
        QVERIFY(!p.w.ButtonSensoresGravar->isChecked());
        setOpenFileChooser({});
        QString started;
        QTimer look;
        QObject::connect(&look, &QTimer::timeout, [&] {
            if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
                started = dialog->directory().absolutePath();
                dialog->reject();
            }
        });
        look.start(20);
        p.w.ActionAbrirGravacao->trigger();
        QCOMPARE(started, QDir(p.folder.filePath("aulas")).absolutePath());
        QVERIFY(RecordingPage::openRecordings().isEmpty());
    }

  private:
    QTemporaryDir long_;
};

QTEST_MAIN(RecordingFileTest)
#include "RecordingFileTest.moc"
