// A recording of the sensor polls into a readings file as they come: the
// export's header and lines, one line a poll, handed over by the poll itself:
// the sample number and time of channel 0's new sample and the reading of each
// channel that got one (a poll with fewer values leaves the other cells empty),
// so that reading the file back appends what the chart appended. The poll only
// formats its line into memory; a writer thread of the recording's own hands what has gathered
// to the file every half second, so a slow or stalled disk never holds up the
// chart, and the file holds every poll older than a second. The header is
// written when the recording starts and put on the medium at once (fsync).
// Every interval the writer also checks that the file is still where it was
// written: deleted, or its name leading elsewhere, the recording stops.
// Finishing writes the rest and syncs it, waiting for the disk a bounded time:
// a writer stuck there is let go, so that the window and the program can end.
#pragma once

#include <QString>
#include <array>
#include <condition_variable>
#include <cstddef>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "DetachableThread.h"
#include "ReadingsCsv.h"

class RecordingWriter {
  public:
    static constexpr int kWriteIntervalMs = 500;
    // How long finishing waits for the disk to take the last lines.
    static constexpr int kFinishWaitMs = 2000;

    // Where the lines go. Each call raises std::runtime_error with the reason;
    // the header's write comes from the constructor, the rest from the writer
    // thread. The file closes with the sink.
    class Sink {
      public:
        virtual ~Sink() = default;
        virtual void write(std::string_view bytes) = 0;
        virtual void sync() = 0;
        // Raises when the file is no longer where it was made: deleted, or its
        // name leading elsewhere. Asked after the writes of each interval.
        virtual void check() {}
    };

    // Creates or empties the file and writes the header; raises with the file's
    // name and the system's reason when it cannot be made. The recording starts
    // with the next poll. The value columns, fixed for the file, follow the
    // readings in each line.
    explicit RecordingWriter(const QString& path, CsvValueColumns values = {});
    RecordingWriter(const QString& path, std::unique_ptr<Sink> sink, CsvValueColumns values = {});
    // Finishes the file, dropping a failure; waits as finish() does.
    ~RecordingWriter();
    RecordingWriter(const RecordingWriter&) = delete;
    RecordingWriter& operator=(const RecordingWriter&) = delete;

    // Takes the line of one poll; never waits for the disk.
    void append(const ReadingsCsvLine& poll);
    // Takes a marker's line (CsvMarkerLine.h), after the lines of the polls
    // taken so far; never waits for the disk.
    void appendMarker(std::size_t sample, int number, const std::string& note);
    // Lines of polls taken so far.
    std::size_t rows() const { return rows_; }
    const QString& path() const { return path_; }

    // The message of a write that failed, naming the file; nothing while all is
    // well. After a failure nothing more is written.
    std::optional<QString> failure() const;
    // Writes what is left, syncs and closes; raises as failure() tells, or
    // when the disk has not taken it within kFinishWaitMs, saying that the
    // last lines may not be in the file. Once only.
    void finish();

  private:
    // What the writer thread uses, owned with it: a writer let go outlives the recording.
    struct Shared {
        std::mutex mutex;
        std::condition_variable wake;
        std::unique_ptr<Sink> sink;
        std::string pending;  // formatted lines the writer has not taken yet
        std::optional<std::string> failed;
        bool finishing = false;
    };
    static void run(Shared& shared);
    QString failureText(const std::string& reason) const;

    QString path_;
    std::size_t rows_ = 0;
    const CsvDialect& dialect_;  // the window's language's, fixed for the file
    const CsvValueColumns values_;
    std::shared_ptr<Shared> shared_ = std::make_shared<Shared>();
    std::unique_ptr<DetachableThread> writer_;
};
