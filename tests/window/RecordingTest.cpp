// Recording the polls through "Gravar" against the scripted board, the sync that
// finishes the file, a write that fails, and reading a recording back into a
// window of its own.
#include <sys/stat.h>
#include <unistd.h>

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolTip>
#include <QtTest>
#include <mutex>

#include "FileSync.h"
#include "ReadingsCsvParser.h"
#include "RecordingPage.h"
#include "RecordingViewer.h"
#include "RecordingWriter.h"
#include "ShownToolTip.h"

namespace {

// Stands in for the system's sync while it lives: notes which file each call
// synced (its device and inode) and how long the file was then, and answers
// success, or, from the second call on (the first puts the header on the
// medium), the error failWith names. It never waits for the disk, so a disk
// busy with other work cannot push the finish past its bound.
struct SyncCounter {
    // Identifies a synced file by device and inode rather than by path, so the finish can be
    // matched against a stat of the recording's path afterwards; size is the file's length at the
    // moment of that sync.
    struct Synced {
        dev_t device;
        ino_t inode;
        off_t size;
    };
    // Static so that the static sync, installed by the constructor, can reach it without an
    // instance; each new counter clears it, so it holds only the syncs since the latest counter
    // was made.
    static inline std::vector<Synced> synced;
    // Zero makes every call succeed; any other value is put in errno by the second and later
    // recorded syncs.
    static inline int failWith = 0;
    // Guards synced, since sync runs on the writer's thread while the test's thread reads count.
    static inline std::mutex mutex;

    // The member initializer installs sync before the body clears the record, and keeps the sync
    // that was in force so the destructor can put it back. With SyncCounter(EIO), the header's
    // sync answers 0 and the finishing one answers -1 with errno EIO.
    explicit SyncCounter(int error = 0) : replaced(replaceHandleSync(&SyncCounter::sync)) {
        synced.clear();
        failWith = error;
    }
    ~SyncCounter() { replaceHandleSync(replaced); }
    // Copying is deleted so the previous sync is restored by one destructor only.
    SyncCounter(const SyncCounter&) = delete;
    SyncCounter& operator=(const SyncCounter&) = delete;

    // The syncs so far, read while the writer's thread may add one.
    static std::size_t count() {
        const std::lock_guard lock(mutex);
        return synced.size();
    }

    // A call whose fstat fails records nothing. The "first call" exemption below counts records,
    // not calls.
    static int sync(int handle) {
        struct stat file {};
        const std::lock_guard lock(mutex);
        if (::fstat(handle, &file) == 0) synced.push_back({file.st_dev, file.st_ino, file.st_size});
        // The first recorded sync always succeeds, since it is the header's. Every later one fails
        // when failWith is set.
        if (failWith == 0 || synced.size() == 1) return 0;
        // The error goes in errno with a -1 return, so the caller sees it as it would see a
        // refused system sync.
        errno = failWith;
        return -1;
    }

    // The sync that was installed before this counter, restored when the counter is destroyed.
    HandleSync replaced;
};

}  // namespace

class RecordingTest : public QObject {
    Q_OBJECT
  private slots:
    void recordsEveryPollFromThePressOnAndFinishesWhenPressedAgain() {
        RecordingPage p;
        // These three polls come before the press, so the file's first sample number is 3 and not
        // 0.
        for (int k = 0; k < 3; ++k)
            QVERIFY(p.poll(pollNumber(k)));  // before the recording: not in it
        const QString path = p.startRecording();
        QVERIFY(p.w.ButtonSensoresGravar->isChecked());
        QCOMPARE(p.w.ButtonSensoresGravar->text(), QString("Parar &gravação"));
        QVERIFY(p.w.LabelSensoresGravando->isVisible());

        std::vector<Poll> sent;
        // A short reply leaves the other channels' cells empty, and they catch up.
        for (int k = 3; k < 9; ++k) {
            // At k == 5 a reply of only three readings is sent, so channels 3 to 7 have no new
            // value in that row.
            sent.push_back(k == 5 ? Poll{11, 22, 33} : pollNumber(k));
            QVERIFY(p.poll(sent.back()));
        }
        // Six polls, k from 3 to 8, are counted; the three before the press are not.
        QCOMPARE(p.w.LabelSensoresGravando->text(), QString::fromUtf8("\u25CF 6"));

        // While recording, every poll older than a second is on disk.
        QTest::qWait(1000 + 100);
        // After waiting a little over the one-second bound, the file must end on a whole line
        // (partialLine 0) and hold all six polls.
        const LoadedReadings onDisk = loadReadingsCsv(path);
        QCOMPARE(onDisk.partialLine, std::size_t{0});
        // Sample numbers continue the chart's count, so the recording starts at 3.
        QCOMPARE(onDisk.firstSample, std::size_t{3});
        QCOMPARE(readingsOf(onDisk.history), readingsOf(sent));

        sent.push_back(pollNumber(9));
        QVERIFY(p.poll(sent.back()));
        p.w.ButtonSensoresGravar->click();
        QVERIFY(!p.w.ButtonSensoresGravar->isChecked());
        QCOMPARE(p.w.ButtonSensoresGravar->text(), QString("&Gravar"));
        QVERIFY(!p.w.LabelSensoresGravando->isVisible());
        // sent now holds seven polls, 3 to 9. Poll 10 comes after the stop and must not appear in
        // the file.
        QVERIFY(p.poll(pollNumber(10)));  // after the end: not in it

        // Finished: complete at once, the times those of the chart.
        const LoadedReadings whole = loadReadingsCsv(path);
        QCOMPARE(readingsOf(whole.history), readingsOf(sent));
        QCOMPARE(whole.history.times().size(), sent.size());
        for (std::size_t k = 0; k < sent.size(); ++k)
            QCOMPARE(whole.history.times().at(k), p.chart.sensorHistory().times().at(k + 3));
        // No message box was raised anywhere in the run.
        QVERIFY(p.fixture.boxes().empty());
    }

    // The file shows in the mark's tooltip while recording; once stopped by a
    // click, the file and its rows show at the button, as a save does, and the
    // open dialog starts where the recording went. The path reads as written,
    // even where it looks like markup.
    void theFileShowsWhileRecordingAndOnceStopped_data() {
        QTest::addColumn<int>("polls");
        QTest::addColumn<QString>("name");
        QTest::newRow("no poll") << 0 << "vazia.csv";
        QTest::newRow("three polls") << 3 << "tres.csv";
        QTest::newRow("in a subfolder") << 2 << "aula/sensores.csv";
        // If the path were taken as rich text, the tooltip would drop the tags and decode &amp;.
        // Comparing it literally shows it reads as plain text.
        QTest::newRow("a name that looks like markup") << 1 << "<b>x</b>&amp;.csv";
    }
    void theFileShowsWhileRecordingAndOnceStopped() {
        QFETCH(int, polls);
        QFETCH(QString, name);
        RecordingPage p;
        QVERIFY(QTest::qWaitForWindowExposed(&p.w));
        // Creates the subfolder for "aula/sensores.csv". For the other names the parent is the
        // temporary folder itself, which already exists.
        QVERIFY(QDir(p.folder.path()).mkpath(QFileInfo(p.folder.filePath(name)).path()));
        const QString path = p.folder.filePath(name);
        // The save dialog is replaced by a chooser that answers this path at once, so no dialog
        // blocks the test.
        setSaveFileChooser([path](QWidget*, const SaveFileRequest&) { return path; });
        QTest::mouseClick(p.w.ButtonSensoresGravar, Qt::LeftButton);
        QVERIFY(p.w.ButtonSensoresGravar->isChecked());
        const QString native = QDir::toNativeSeparators(path);
        QCOMPARE(shownToolTip(p.w.LabelSensoresGravando->toolTip()), "Gravando em " + native);
        for (int k = 0; k < polls; ++k) QVERIFY(p.poll(pollNumber(k)));
        QTest::mouseClick(p.w.ButtonSensoresGravar, Qt::LeftButton);
        QVERIFY(!p.w.ButtonSensoresGravar->isChecked());
        // For example, with 3 polls this reads "Gravação salva em <path>\nLinhas: 3", with the
        // path in native separators.
        const QString said = QString("Gravação salva em %1\nLinhas: %2").arg(native).arg(polls);
        QCOMPARE(shownToolTip(p.w.ButtonSensoresGravar->toolTip()), said);
        // The tooltip is shown through the event loop, so it is waited for rather than checked at
        // once.
        QTRY_VERIFY(QToolTip::isVisible());
        QCOMPARE(shownToolTip(QToolTip::text()), said);
        QVERIFY(p.fixture.boxes().empty());
        // The open dialog's starting folder is the recording's folder, a subfolder included.
        QCOMPARE(openFileFolder(), QFileInfo(path).absolutePath());
    }

    void aCancelledDialogRecordsNothing() {
        RecordingPage p;
        // An empty answer is how the chooser reports a cancelled dialog.
        setSaveFileChooser([](QWidget*, const SaveFileRequest&) { return QString(); });
        p.w.ButtonSensoresGravar->click();
        QVERIFY(!p.w.ButtonSensoresGravar->isChecked());
        QCOMPARE(p.w.ButtonSensoresGravar->text(), QString("&Gravar"));
    }

    void closingTheWindowFinishesTheRecording() {
        RecordingPage p;
        const QString path = p.startRecording();
        std::vector<Poll> sent = {pollNumber(0), pollNumber(1)};
        for (const Poll& poll : sent) QVERIFY(p.poll(poll));
        // The file is read straight after the close with no wait, so closing must have finished
        // and written it.
        p.fixture.close();
        QCOMPARE(readingsOf(loadReadingsCsv(path).history), readingsOf(sent));
    }

    // However it ends, the recording is put on the medium once, the whole file,
    // and a sync the system refuses is said like a failed write.
    void finishingSyncsTheWholeFile_data() {
        QTest::addColumn<bool>("closeTheWindow");  // else "Parar gravação" is pressed
        QTest::addColumn<int>("syncError");
        QTest::newRow("pressed again") << false << 0;
        QTest::newRow("the window closed") << true << 0;
        // EIO is refused only on the finishing sync; the header's sync still succeeds.
        QTest::newRow("a sync that fails") << false << EIO;
    }
    void finishingSyncsTheWholeFile() {
        QFETCH(bool, closeTheWindow);
        QFETCH(int, syncError);
        // Made before the page, so the writer's syncs reach the counter. Destroyed after it
        // (reverse order), so the sync done while the page is torn down is also counted.
        const SyncCounter counter(syncError);
        RecordingPage p;
        const QString path = p.startRecording();
        // The writer's thread puts the header on the medium as it starts, however
        // busy the machine; the stop below must not come before.
        QTRY_VERIFY(SyncCounter::count() >= 1);
        for (int k = 0; k < 3; ++k) QVERIFY(p.poll(pollNumber(k)));
        if (closeTheWindow)
            p.fixture.close();
        else
            p.w.ButtonSensoresGravar->click();

        struct stat file {};
        // The finished file's device, inode and size, for comparison with what the finishing sync
        // saw.
        QCOMPARE(::stat(QFile::encodeName(path).constData(), &file), 0);
        // The header on the medium at once, then the whole file when it is finished.
        QCOMPARE(SyncCounter::synced.size(), std::size_t{2});
        // At the first sync the file holds only the header, with no rows yet.
        QCOMPARE(SyncCounter::synced[0].size, off_t(readingsCsvHeader().size()));
        // Same device and inode: the finishing sync was done on the recording itself, not on some
        // other handle.
        QCOMPARE(SyncCounter::synced[1].device, file.st_dev);
        QCOMPARE(SyncCounter::synced[1].inode, file.st_ino);
        QCOMPARE(SyncCounter::synced[1].size, file.st_size);  // nothing written after it
        // The three rows are in the file even when the final sync was refused.
        QCOMPARE(loadReadingsCsv(path).history.rows(), std::size_t{3});
        // Once the window is closed, there is no button state or message box left to check.
        if (closeTheWindow) return;
        QVERIFY(!p.w.ButtonSensoresGravar->isChecked());
        if (syncError == 0) {
            QVERIFY(p.fixture.boxes().empty());
            return;
        }
        // A refused sync gives one box that names the file and the system's text for the error.
        QCOMPARE(p.fixture.boxes().size(), std::size_t{1});
        const QString box = p.fixture.boxes()[0].text;
        QVERIFY2(box.contains(path) && box.contains(qt_error_string(syncError)), qPrintable(box));
    }

    void aFailedWriteStopsTheRecordingOnceAndThePollsGoOn() {
        RecordingPage p;
        const QString path = p.folder.filePath("cheio.csv");
        // The recording path is a symbolic link to /dev/full, where every write fails with ENOSPC.
        QVERIFY(QFile::link("/dev/full", path));
        // Recording to the existing name opens through the link, so creating the file succeeds and
        // only writing fails.
        p.startRecording("cheio.csv");
        QVERIFY(p.w.ButtonSensoresGravar->isChecked());
        // The writer finds the device full within its interval; the next poll tells.
        QTRY_VERIFY_WITH_TIMEOUT(
            [&p] {
                // Keeps polling until the writer's failure shows as a box, for up to 3000 ms.
                // Repeated polls must not raise a second box.
                if (!p.poll(pollNumber(1)))
                    return true;  // the failed poll is the test case's failure
                return !p.fixture.boxes().empty();
            }(),
            3000);
        QCOMPARE(p.fixture.boxes().size(), std::size_t{1});
        QVERIFY2(p.fixture.boxes()[0].text.contains(path), qPrintable(p.fixture.boxes()[0].text));
        QVERIFY(p.fixture.boxes()[0].text.contains(qt_error_string(ENOSPC)));
        QVERIFY(!p.w.ButtonSensoresGravar->isChecked());
        QVERIFY(!p.w.LabelSensoresGravando->isVisible());

        // Channel 0's point count before the extra polls; three more polls must add three points
        // although recording has stopped.
        const std::size_t before = p.chart.pointCount(0);
        for (int k = 0; k < 3; ++k) QVERIFY(p.poll(pollNumber(k)));
        QCOMPARE(p.chart.pointCount(0), before + 3);
        // Still one box: polls after the failure raise nothing further.
        QCOMPARE(p.fixture.boxes().size(), std::size_t{1});
    }

    void aFileThatCannotBeMadeIsSaidAndNothingRecords() {
        RecordingPage p;
        // The folder "sem-pasta" does not exist, so the file cannot be created, and the box names
        // the path.
        p.startRecording("sem-pasta/gravacao.csv");
        QCOMPARE(p.fixture.boxes().size(), std::size_t{1});
        QVERIFY(p.fixture.boxes()[0].text.contains("sem-pasta"));
        QVERIFY(!p.w.ButtonSensoresGravar->isChecked());
    }

    void aRecordingOpensWithEveryReadingAndTime() {
        RecordingPage p;
        const QString path = p.startRecording();
        // Forty polls number the samples 0 to 39, which sets the shown range checked below.
        for (int k = 0; k < 40; ++k) QVERIFY(p.poll(pollNumber(k)));
        p.w.ButtonSensoresGravar->click();
        p.open(path);
        const auto windows = RecordingPage::openRecordings();
        QCOMPARE(windows.size(), 1);
        const SensorHistory& shown = windows[0]->chart()->sensorHistory();
        QCOMPARE(readingsOf(shown), readingsOf(p.chart.sensorHistory()));
        QCOMPARE(shown.times().size(), p.chart.sensorHistory().times().size());
        for (std::size_t k = 0; k < shown.times().size(); ++k)
            QCOMPARE(shown.times().at(k), p.chart.sensorHistory().times().at(k));
        // Paused over the whole recording, so that it zooms and pans.
        QVERIFY(windows[0]->chart()->isPaused());
        // The range spans the whole recording, from its first sample to its last, 39.
        QCOMPARE(windows[0]->chart()->shownRange().lower, 0.0);
        QCOMPARE(windows[0]->chart()->shownRange().upper, 39.0);
        // Clicking channel 3's box in the opened window hides that channel there.
        windows[0]->channelBox(3)->click();
        QVERIFY(!windows[0]->chart()->isShown(3));

        // Opening the same file again adds a second window rather than reusing the first.
        p.open(path);  // several at once
        QCOMPARE(RecordingPage::openRecordings().size(), 2);
        QVERIFY(p.fixture.boxes().empty());
    }

    void bothDialectsAndAnExportOpen_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("channel3Samples");
        QTest::newRow("empty file") << QByteArray() << 0 << 0;
        QTest::newRow("header alone") << kHeader << 0 << 0;
        // chopped(1) drops the header's final line end, which must still open as an empty
        // recording.
        QTest::newRow("header without its line end") << kHeader.chopped(1) << 0 << 0;
        // Channel 3 is the sixth cell (1, then 0), so both rows count for it.
        QTest::newRow("Portuguese") << kHeader +
                                           "0;0,050;1;2;3;1;5;6;7;0\n"
                                           "1;0,100;1023;2;3;0;5;6;7;1\n"
                                    << 2 << 2;
        // The second row's channel 3 cell is empty, leaving one sample for that channel.
        QTest::newRow("English, Windows line ends")
            << kEnglishHeader + "0,0.05,1,2,3,1,5,6,7,0\r\n1,0.1,9,2,3,,5,6,7,1\r\n"
            << 2 << 1;
        // The second row leaves channels 3 to 7 empty but still counts as a row; channel 3 keeps
        // one sample.
        QTest::newRow("an export's trailing empty cells")
            << kHeader + "0;0,050;1;2;3;1;5;6;7;0\n1;0,100;1;2;3;;;;;\n"
            << 2 << 1;
    }
    void bothDialectsAndAnExportOpen() {
        QFETCH(QByteArray, text);
        QFETCH(int, rows);
        QFETCH(int, channel3Samples);
        RecordingPage p;
        const QString path = p.folder.filePath("leituras.csv");
        writeFile(path, text);
        p.open(path);
        QVERIFY(p.fixture.boxes().empty());
        const auto windows = RecordingPage::openRecordings();
        QCOMPARE(windows.size(), 1);
        QCOMPARE(windows[0]->chart()->sensorHistory().rows(), std::size_t(rows));
        QCOMPARE(windows[0]->chart()->pointCount(3), std::size_t(channel3Samples));
    }

    void aPartialLastLineIsSkippedAndSaid() {
        RecordingPage p;
        const QString path = p.folder.filePath("cortada.csv");
        writeFile(path, kHeader + "0;0,050;1;2;3;1;5;6;7;0\n1;0,100;10");
        p.open(path);
        const auto windows = RecordingPage::openRecordings();
        QCOMPARE(windows.size(), 1);
        QCOMPARE(windows[0]->chart()->sensorHistory().rows(), std::size_t{1});
        QVERIFY2(windows[0]->status()->text().contains("linha 3"),
                 qPrintable(windows[0]->status()->text()));
    }

    void aBadFileNamesItsLineAndOpensNothing_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("said");
        QTest::newRow("not readings")
            << QByteArray("nome;idade\nAna;12\n") << "linha 1: não é um arquivo CSV de leituras";
        QTest::newRow("a header of the other dialect's separator")
            << QByteArray(
                   "amostra,tempo_s,canal0,canal1,canal2,canal3,canal4,canal5,canal6,canal7\n")
            << "linha 1: não é um arquivo CSV de leituras";
        QTest::newRow("too few cells") << kHeader + "0;0,050;1;2;3;1;5;6;7;0\n1;0,100;1;2\n"
                                       << "linha 3: 4 colunas em vez de 10";
        QTest::newRow("too many cells") << kHeader + "0;0,050;1;2;3;1;5;6;7;0;9\n"
                                        << "linha 2: 11 colunas em vez de 10";
        // With ";" as the separator, a line in the comma dialect reads as one cell.
        QTest::newRow("the other dialect's cells") << kHeader + "0,0.05,1,2,3,1,5,6,7,0\n"
                                                   << "linha 2: 1 colunas em vez de 10";
        QTest::newRow("a word for a reading") << kHeader + "0;0,050;1;dois;3;1;5;6;7;0\n"
                                              << "linha 2: a leitura \"dois\" do canal 1";
        QTest::newRow("a negative reading")
            << kHeader + "0;0,050;-1;2;3;1;5;6;7;0\n"
            << "linha 2: a leitura -1 do canal 0 está fora de 0 a 65535";
        QTest::newRow("a reading beyond 16 bits") << kHeader + "0;0,050;1;2;3;1;5;6;65536;0\n"
                                                  << "linha 2: a leitura 65536 do canal 6";
        QTest::newRow("no reading of channel 0") << kHeader + "0;0,050;;2;3;1;5;6;7;0\n"
                                                 << "linha 2: a leitura \"\" do canal 0";
        QTest::newRow("a time that is not a number") << kHeader + "0;ontem;1;2;3;1;5;6;7;0\n"
                                                     << "linha 2: o tempo \"ontem\"";
        QTest::newRow("times going backwards") << kHeader +
                                                      "0;1,000;1;2;3;1;5;6;7;0\n"
                                                      "1;0,950;1;2;3;1;5;6;7;0\n"
                                               << "linha 3: o tempo volta para trás";
        // After sample 4 the next row must be sample 5, so 6 is refused.
        QTest::newRow("a sample number skipped") << kHeader +
                                                        "4;1,000;1;2;3;1;5;6;7;0\n"
                                                        "6;1,050;1;2;3;1;5;6;7;0\n"
                                                 << "linha 3: a amostra devia ser 5";
        // A message quotes the first 60 characters of a cell, however long it is.
        const QByteArray x60(60, 'x'), nines(20 << 20, '9'), wide = QString(61, u'ç').toUtf8();
        QTest::newRow("a time of 3000 characters")
            << kHeader + "0;" + QByteArray(3000, 'x') + ";1;2;3;1;5;6;7;0\n"
            << QString("linha 2: o tempo \"" + x60 + "…\" não é um número");
        QTest::newRow("a reading of 20 MB")
            << kHeader + "0;0,050;1;2;3;1;5;6;7;" + nines + "\n"
            << QString("linha 2: a leitura \"" + nines.left(60) + "…\" do canal 7");
        // The quote is cut by characters, not bytes: 60 "ç" and an ellipsis.
        QTest::newRow("61 characters of two bytes")
            << kHeader + "0;0,050;1;" + wide + ";3;1;5;6;7;0\n"
            << "a leitura \"" + QString(60, u'ç') + "…\" do canal 1";
        // 59 x's then three four-byte characters. The quote ends at the 59 x's with the ellipsis
        // and keeps no part of a four-byte character.
        QTest::newRow("59 characters, then characters of four bytes")
            << kHeader + "0;0,050;1;" + x60.left(59) + QByteArray("\xF0\x9F\x98\x80").repeated(3) +
                   ";3;1;5;6;7;0\n"
            << "a leitura \"" + QString(x60.left(59)) + "…\" do canal 1";
        // A cell of exactly 60 characters is quoted whole, without an ellipsis.
        QTest::newRow("60 characters, quoted whole")
            << kHeader + "0;0,050;1;" + x60 + ";3;1;5;6;7;0\n"
            << QString("a leitura \"" + x60 + "\" do canal 1");
        // The 20 MiB line has no separator, so it is one cell.
        QTest::newRow("a line of 20 MB") << kHeader + nines + "\n"
                                         << "linha 2: 1 colunas em vez de 10";
        QTest::newRow("a header of 20 MB") << nines << "linha 1: não é um arquivo CSV de leituras";
        // The line's first cells are valid, but 5000 zeros take it past 4096 characters, so the
        // length limit is what is reported.
        QTest::newRow("a line of 5000 bytes that starts well")
            << kHeader + "0;0,050;1;2;3;1;5;6;7;" + QByteArray(5000, '0') + "\n"
            << "linha 2: mais de 4096 caracteres";
    }
    void aBadFileNamesItsLineAndOpensNothing() {
        QFETCH(QByteArray, text);
        QFETCH(QString, said);
        RecordingPage p;
        const QString path = p.folder.filePath("ruim.csv");
        writeFile(path, text);
        p.open(path);
        // A bad file opens no window at all.
        QCOMPARE(RecordingPage::openRecordings().size(), 0);
        QCOMPARE(p.fixture.boxes().size(), std::size_t{1});
        const QString box = p.fixture.boxes()[0].text;
        QVERIFY2(box.contains(path) && box.contains(said), qPrintable(box.left(300)));
        // Even with cells of megabytes, the box stays under 300 characters because each quote is
        // cut at 60.
        QVERIFY2(box.size() < 300, qPrintable(box.left(300)));
    }
};

QTEST_MAIN(RecordingTest)
#include "RecordingTest.moc"
