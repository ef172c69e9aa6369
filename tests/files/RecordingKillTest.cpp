// A recording whose process is killed outright (SIGKILL), at once or mid-run:
// the virtual kit's board model makes the readings, 20 polls a second, in a
// child process that records them; the file left behind must hold the header
// and read strictly, with at most one line cut short and at most the last
// second of polls missing. And a recording whose disk stalls, which must not
// keep its process from ending.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QFile>
#include <QTemporaryDir>
#include <chrono>
#include <cstdlib>
#include <thread>

#include "BoardModel.h"
#include "ReadingsCsv.h"
#include "ReadingsCsvParser.h"
#include "RecordingWriter.h"

namespace {

constexpr int kPollMs = 50;
constexpr std::size_t kPollsASecond = 1000 / kPollMs;

double secondsOf(std::size_t poll) {
    return static_cast<double>(poll * kPollMs) / 1000.0;
}

// Polls for ever, telling the parent of the recording's start and of each poll
// by a byte on the pipe.
[[noreturn]] void recordUntilKilled(const QString& path, int told) {
    BoardModel board;
    SensorHistory record;
    RecordingWriter recording(path);
    const char start = 0;
    if (write(told, &start, 1) != 1) _exit(1);
    for (std::size_t poll = 0;; ++poll) {
        const auto readings = board.readings(secondsOf(poll));
        ReadingsCsvLine line{poll, poll * kPollMs, {}};
        for (int c = 0; c < kSensorChannels; ++c) {
            record.append(c, readings[c], poll * kPollMs);
            line.readings[c] = readings[c];
        }
        recording.append(line);
        const char byte = 1;
        if (write(told, &byte, 1) != 1) _exit(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(kPollMs));
    }
}

struct Kill {
    const char* name;
    int afterMs;  // from the recording's start
};

void PrintTo(const Kill& kill, std::ostream* os) {
    *os << kill.name;
}

class RecordingKilled : public ::testing::TestWithParam<Kill> {};

TEST_P(RecordingKilled, LeavesAStrictFileMissingAtMostTheLastSecond) {
    QTemporaryDir folder;
    const QString path = folder.filePath("gravacao.csv");
    int pipeEnds[2];
    ASSERT_EQ(pipe(pipeEnds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(pipeEnds[0]);
        recordUntilKilled(path, pipeEnds[1]);
    }
    close(pipeEnds[1]);
    // The child tells of its start, then of each poll.
    char started = 0;
    ASSERT_EQ(read(pipeEnds[0], &started, 1), 1);
    std::this_thread::sleep_for(std::chrono::milliseconds(GetParam().afterMs));
    kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    std::size_t polls = 0;
    char bytes[256];
    for (ssize_t n; (n = read(pipeEnds[0], bytes, sizeof bytes)) > 0;)
        polls += static_cast<std::size_t>(n);
    close(pipeEnds[0]);
    ASSERT_GE(polls, GetParam().afterMs / kPollMs / 2);

    const LoadedReadings left = loadReadingsCsv(path);  // raises on any bad line
    const std::size_t rows = left.history.rows();
    EXPECT_LE(rows, polls);
    EXPECT_GE(rows + kPollsASecond, polls) << rows << " rows of " << polls << " polls";
    const BoardModel board;
    for (std::size_t k = 0; k < rows; ++k) {
        const auto readings = board.readings(secondsOf(k));
        for (int c = 0; c < kSensorChannels; ++c)
            ASSERT_EQ(left.history.history(c).at(k), readings[c]) << k << ", " << c;
        ASSERT_EQ(left.history.times().at(k), k * kPollMs);
    }
}

INSTANTIATE_TEST_SUITE_P(Kills, RecordingKilled,
                         ::testing::Values(Kill{"at once", 0}, Kill{"past a few writes", 2300}));

// A recording whose disk has stopped taking writes: a FIFO that its reader
// never reads, its buffer the smallest there is. Finishing lets the stuck
// writer go within its bound, and the process ends all the same.
TEST(RecordingStalled, LetsTheProcessEnd) {
    QTemporaryDir folder;
    const QByteArray fifo = QFile::encodeName(folder.filePath("parado.csv"));
    ASSERT_EQ(mkfifo(fifo.constData(), 0600), 0);
    const int reader = open(fifo.constData(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    fcntl(reader, F_SETPIPE_SZ, 4096);
    int told[2];
    ASSERT_EQ(pipe(told), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(told[0]);
        auto recording = std::make_unique<RecordingWriter>(QString::fromLocal8Bit(fifo));
        for (std::size_t k = 0; k < 400; ++k) {  // some 12 KB
            ReadingsCsvLine line{k, k * kPollMs, {}};
            for (auto& reading : line.readings) reading = static_cast<std::int32_t>(k % 1024);
            recording->append(line);
        }
        std::this_thread::sleep_for(
            std::chrono::milliseconds(RecordingWriter::kWriteIntervalMs + 200));
        const auto start = std::chrono::steady_clock::now();
        std::string said;
        try {
            recording->finish();
        } catch (const std::exception& e) {
            said = e.what();
        }
        const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                            std::chrono::steady_clock::now() - start)
                            .count();
        said = std::to_string(ms) + " " + said;
        if (write(told[1], said.data(), said.size()) < 0) _exit(2);
        recording.reset();
        std::exit(0);  // as the program ends: static destructors and all
    }
    close(told[1]);
    int status = 0;
    pid_t ended = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while ((ended = waitpid(child, &status, WNOHANG)) == 0 &&
           std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    if (ended == 0) {
        kill(child, SIGKILL);
        waitpid(child, &status, 0);
    }
    close(reader);
    ASSERT_EQ(ended, child) << "the process did not end";
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    char bytes[512] = {};
    const ssize_t n = read(told[0], bytes, sizeof bytes - 1);
    close(told[0]);
    ASSERT_GT(n, 0);
    const std::string said(bytes, static_cast<std::size_t>(n));
    const long ms = std::stol(said);
    EXPECT_GE(ms, RecordingWriter::kFinishWaitMs - 100) << said;
    EXPECT_LE(ms, RecordingWriter::kFinishWaitMs + 500) << said;
    EXPECT_NE(said.find("podem não estar no arquivo"), std::string::npos) << said;
}

}  // namespace
