// A recording whose process is killed outright (SIGKILL) mid-run: the virtual
// kit's board model makes the readings, 20 polls a second, in a child process
// that records them; the file left behind must read strictly, with at most one
// line cut short and at most the last second of polls missing.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QTemporaryDir>
#include <chrono>
#include <thread>

#include "BoardModel.h"
#include "ReadingsCsvParser.h"
#include "RecordingWriter.h"

namespace {

constexpr int kPollMs = 50;
constexpr std::size_t kPollsASecond = 1000 / kPollMs;

double secondsOf(std::size_t poll) {
    return static_cast<double>(poll * kPollMs) / 1000.0;
}

// Polls for ever, telling the parent of each poll by a byte on the pipe.
[[noreturn]] void recordUntilKilled(const QString& path, int told) {
    BoardModel board;
    SensorHistory record;
    RecordingWriter recording(path);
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

TEST(RecordingKilled, LeavesAStrictFileMissingAtMostTheLastSecond) {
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
    // Past a few writes of the recording, then killed mid-interval.
    std::this_thread::sleep_for(std::chrono::milliseconds(2300));
    kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    std::size_t polls = 0;
    char bytes[256];
    for (ssize_t n; (n = read(pipeEnds[0], bytes, sizeof bytes)) > 0;)
        polls += static_cast<std::size_t>(n);
    close(pipeEnds[0]);
    ASSERT_GT(polls, 2 * kPollsASecond);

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

}  // namespace
