// What a recording meets on the disk: a disk that stops taking writes, one that
// fills, and a file deleted or moved away while it is written. Each is said
// within its bound, the chart goes on, and nothing written is lost.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QtTest>
#include <csignal>
#include <filesystem>

#include "ReadingsCsv.h"
#include "ReadingsCsvParser.h"
#include "RecordingPage.h"
#include "RecordingWriter.h"

namespace {

// A FIFO's reading end held open but never read, with the smallest buffer the
// system allows, so that a few thousand bytes stall its writer.
class StalledPipe {
  public:
    explicit StalledPipe(const QString& path) : path_(QFile::encodeName(path)) {
        if (::mkfifo(path_.constData(), 0600) != 0) return;
        fd_ = ::open(path_.constData(), O_RDONLY | O_NONBLOCK);
        if (fd_ >= 0) ::fcntl(fd_, F_SETPIPE_SZ, 4096);
    }
    ~StalledPipe() {
        if (fd_ >= 0) ::close(fd_);
    }
    bool isOpen() const { return fd_ >= 0; }
    // Reads on until the writer lets go of the pipe, or the time is up.
    QByteArray drain(int withinMs) {
        QByteArray all;
        QElapsedTimer clock;
        clock.start();
        char bytes[4096];
        for (ssize_t n; clock.elapsed() < withinMs;) {
            n = ::read(fd_, bytes, sizeof bytes);
            if (n > 0) {
                all.append(bytes, n);
                continue;
            }
            if (n == 0) break;  // the writer closed its end
            QTest::qWait(10);
        }
        return all;
    }

  private:
    QByteArray path_;
    int fd_ = -1;
};

// A lower limit on the size of the files this process writes, for as long as
// it lives; writing past it fails with EFBIG instead of a signal.
class FileSizeLimit {
  public:
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &before_);
        previous_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = before_;
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &before_);
        std::signal(SIGXFSZ, previous_);
    }

  private:
    rlimit before_{};
    void (*previous_)(int) = nullptr;
};

// Polls every 20 ms until the window shows a box, at most for withinMs; the
// polls sent are appended to sent.
bool pollUntilABox(RecordingPage& p, std::vector<Poll>& sent, int withinMs) {
    QElapsedTimer clock;
    clock.start();
    while (p.fixture.boxes().empty() && clock.elapsed() < withinMs) {
        sent.push_back(pollNumber(static_cast<int>(sent.size())));
        if (!p.poll(sent.back())) return false;
        QTest::qWait(20);
    }
    return !p.fixture.boxes().empty();
}

// A sink that logs its calls; read from the test while the writer writes.
class Log : public RecordingWriter::Sink {
  public:
    void write(std::string_view bytes) override { take("write " + std::string(bytes)); }
    void sync() override { take("sync"); }
    QStringList taken() const {
        const std::lock_guard lock(mutex_);
        return calls_;
    }

  private:
    void take(const std::string& call) {
        const std::lock_guard lock(mutex_);
        calls_.append(QString::fromStdString(call));
    }
    mutable std::mutex mutex_;
    QStringList calls_;
};

std::filesystem::path lockOf(const std::string& device) {
    return ListedPort::lockFolder / ("LCK.." + std::filesystem::path(device).filename().string());
}

}  // namespace

class RecordingDiskTest : public QObject {
    Q_OBJECT
  private slots:
    // Stopping, or closing the window, waits for a stalled disk a bounded
    // time, then lets the writer go: what it holds reaches the file once the
    // disk takes writes again.
    void aStalledDiskHoldsUpNeitherTheStopNorTheClose_data() {
        QTest::addColumn<bool>("byClosing");
        QTest::newRow("Parar gravação") << false;
        QTest::newRow("the window closed") << true;
    }
    void aStalledDiskHoldsUpNeitherTheStopNorTheClose() {
        QFETCH(bool, byClosing);
        RecordingPage p;
        StalledPipe pipe(p.folder.filePath("parado.csv"));
        QVERIFY(pipe.isOpen());
        p.startRecording("parado.csv");
        QVERIFY(p.w.ButtonSensoresGravar->isChecked());
        std::vector<Poll> sent;
        for (int k = 0; k < 200; ++k) {  // some 7 KB of lines
            sent.push_back(pollNumber(k));
            QVERIFY(p.poll(sent.back()));
        }
        QTest::qWait(RecordingWriter::kWriteIntervalMs + 200);  // the writer is stuck by now
        const auto lock = lockOf(p.board.devicePath());
        QVERIFY(std::filesystem::exists(lock));

        QElapsedTimer clock;
        clock.start();
        if (byClosing)
            p.fixture.close();
        else
            p.w.ButtonSensoresGravar->click();
        const qint64 took = clock.elapsed();
        qInfo("let go after %lld ms", took);
        QVERIFY(took >= RecordingWriter::kFinishWaitMs - 100);
        QVERIFY(took <= RecordingWriter::kFinishWaitMs + 500);
        QCOMPARE(p.fixture.boxes().size(), std::size_t{1});
        QVERIFY2(p.fixture.boxes()[0].text.contains("podem não estar no arquivo"),
                 qPrintable(p.fixture.boxes()[0].text));
        if (byClosing) {
            QVERIFY(!std::filesystem::exists(lock));  // the port is closed, its lock gone
        } else {
            QVERIFY(!p.w.ButtonSensoresGravar->isChecked());
            QVERIFY(p.poll(pollNumber(0)));  // the chart goes on
        }
        const LoadedReadings drained = parseReadingsCsv(pipe.drain(5000).toStdString());
        QCOMPARE(readingsOf(drained.history), readingsOf(sent));
    }

    // The system's reason, whether the first write or a later one fails; the
    // file keeps every byte it took.
    void aDiskThatFillsSaysWhy_data() {
        QTest::addColumn<bool>("full");  // else the file reaches its size limit
        QTest::addColumn<int>("error");
        QTest::newRow("full from the first write") << true << ENOSPC;
        QTest::newRow("full after some lines") << false << EFBIG;
    }
    void aDiskThatFillsSaysWhy() {
        QFETCH(bool, full);
        QFETCH(int, error);
        constexpr qint64 kLimit = 1500;
        RecordingPage p;
        const QString path = p.folder.filePath("cheio.csv");
        if (full) QVERIFY(QFile::link("/dev/full", path));
        std::vector<Poll> sent;
        {
            std::optional<FileSizeLimit> limit;
            if (!full) limit.emplace(kLimit);
            p.startRecording("cheio.csv");
            QVERIFY(p.w.ButtonSensoresGravar->isChecked());
            QVERIFY(pollUntilABox(p, sent, 5000));
        }
        QCOMPARE(p.fixture.boxes().size(), std::size_t{1});
        const QString box = p.fixture.boxes()[0].text;
        QCOMPARE(box, QString("A gravação em \"%1\" parou: %2.").arg(path, qt_error_string(error)));
        QVERIFY(!p.w.ButtonSensoresGravar->isChecked());
        if (full) return;
        QCOMPARE(QFileInfo(path).size(), kLimit);
        const LoadedReadings kept = loadReadingsCsv(path);
        QVERIFY(kept.partialLine > 0);
        sent.resize(kept.history.rows());
        QCOMPARE(readingsOf(kept.history), readingsOf(sent));
    }

    void aFileThatGoesStopsTheRecordingWithinASecond_data() {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("said");
        QTest::newRow("deleted") << "delete"
                                 << "o arquivo foi apagado";
        QTest::newRow("its folder removed") << "remove folder"
                                            << "o arquivo foi apagado";
        QTest::newRow("moved") << "move"
                               << "o arquivo foi movido ou trocado por outro";
        QTest::newRow("replaced") << "replace"
                                  << "o arquivo foi movido ou trocado por outro";
    }
    void aFileThatGoesStopsTheRecordingWithinASecond() {
        QFETCH(QString, change);
        QFETCH(QString, said);
        RecordingPage p;
        QVERIFY(QDir(p.folder.path()).mkdir("pasta"));
        const QString path = p.startRecording("pasta/gravacao.csv");
        std::vector<Poll> sent;
        for (int k = 0; k < 10; ++k) {
            sent.push_back(pollNumber(k));
            QVERIFY(p.poll(sent.back()));
        }
        QTest::qWait(RecordingWriter::kWriteIntervalMs + 100);
        const std::size_t before = sent.size();
        const QString moved = p.folder.filePath("movida.csv");
        if (change == "delete") QVERIFY(QFile::remove(path));
        if (change == "remove folder")
            QVERIFY(QDir(p.folder.filePath("pasta")).removeRecursively());
        if (change == "move" || change == "replace") QVERIFY(QFile::rename(path, moved));
        if (change == "replace") writeFile(path, kHeader);
        QElapsedTimer clock;
        clock.start();
        QVERIFY(pollUntilABox(p, sent, 3000));
        qInfo("said after %lld ms", clock.elapsed());
        QVERIFY(clock.elapsed() < 1000);
        QCOMPARE(p.fixture.boxes()[0].text,
                 QString("A gravação em \"%1\" parou: %2.").arg(path, said));
        QVERIFY(!p.w.ButtonSensoresGravar->isChecked());
        if (!QFile::exists(moved)) return;
        // Everything up to the change is in the file, under its new name.
        const LoadedReadings kept = loadReadingsCsv(moved);
        QVERIFY(kept.history.rows() >= before);
        sent.resize(kept.history.rows());
        QCOMPARE(readingsOf(kept.history), readingsOf(sent));
    }

    // The header is in the file as soon as the recording starts, and on the
    // medium at once, before any poll.
    void theHeaderIsOnTheMediumAtOnce() {
        auto sink = std::make_unique<Log>();
        const Log& log = *sink;
        RecordingWriter recording("gravacao.csv", std::move(sink));
        const std::string header = "write " + readingsCsvHeader();
        QCOMPARE(log.taken(), QStringList{QString::fromStdString(header)});
        QTRY_COMPARE_WITH_TIMEOUT(log.taken(),
                                  (QStringList{QString::fromStdString(header), "sync"}),
                                  RecordingWriter::kWriteIntervalMs / 2);
    }
};

QTEST_MAIN(RecordingDiskTest)
#include "RecordingDiskTest.moc"
