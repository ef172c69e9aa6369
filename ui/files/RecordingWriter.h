// A recording of the sensor polls into a readings file as they come: the
// export's header and lines, one line a poll, handed over by the poll itself:
// the sample number and time of channel 0's new sample and the reading of each
// channel that got one (a poll with fewer values leaves the other cells empty),
// so that reading the file back appends what the chart appended. The poll only formats its line
// into memory; a writer thread of the recording's own hands what has gathered
// to the file every half second, so a slow or stalled disk never holds up the
// chart, and the file holds every poll older than a second. Finishing writes
// the rest and makes the system put the file on the medium (fsync).
#pragma once

#include <QString>
#include <array>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

#include "ReadingsCsv.h"

class RecordingWriter {
  public:
    static constexpr int kWriteIntervalMs = 500;

    // Where the lines go. write and sync raise std::runtime_error with the
    // system's reason; both run on the writer thread.
    class Sink {
      public:
        virtual ~Sink() = default;
        virtual void write(std::string_view bytes) = 0;
        virtual void sync() = 0;
    };

    // Creates or empties the file and writes the header; raises with the file's
    // name and the system's reason when it cannot be made. The recording starts
    // with the next poll.
    explicit RecordingWriter(const QString& path);
    RecordingWriter(const QString& path, std::unique_ptr<Sink> sink);
    // Finishes the file, dropping a failure.
    ~RecordingWriter();
    RecordingWriter(const RecordingWriter&) = delete;
    RecordingWriter& operator=(const RecordingWriter&) = delete;

    // Takes the line of one poll; never waits for the disk.
    void append(const ReadingsCsvLine& poll);
    // Lines of polls taken so far.
    std::size_t rows() const { return rows_; }
    const QString& path() const { return path_; }

    // The message of a write that failed, naming the file; nothing while all is
    // well. After a failure nothing more is written.
    std::optional<QString> failure() const;
    // Writes what is left, syncs and closes; raises as failure() tells. Once only.
    void finish();

  private:
    void run();
    QString failureText(const std::string& reason) const;

    QString path_;
    std::unique_ptr<Sink> sink_;
    std::size_t rows_ = 0;

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    const CsvDialect& dialect_;  // the window's language's, fixed for the file
    std::string pending_;        // formatted lines the writer has not taken yet
    std::optional<std::string> failed_;
    bool finishing_ = false;
    std::thread writer_;  // last: it runs from construction on, using the members above
};
