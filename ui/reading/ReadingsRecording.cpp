/*
 * Records sensor readings to a CSV file while polls go on, writing on a thread of its own. On the
 * calling thread, append formats one line from the samples that are newer than the ones it has
 * already taken. It then adds that line to pending_ under mutex_. The writer thread wakes every
 * kWriteIntervalMs, swaps pending_ out and writes it to the sink outside the lock. finish sets
 * finishing_, joins the writer after its last write and sync, and throws the failure held in
 * failed_; once failed_ is set, append drops its lines.
 */
#include "ReadingsRecording.h"

#include <QDir>
#include <QFile>
#include <QObject>
#include <chrono>
#include <stdexcept>

#include "FileSync.h"
#include "ReadingsCsv.h"

namespace {

// The file itself, written unbuffered so that every write reaches the system.
class FileSink : public ReadingsRecording::Sink {
  public:
    explicit FileSink(const QString& path) : file_(path) {
        // Truncate replaces any file already at the path; Unbuffered sends each write straight to
        // the system.
        if (!file_.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered))
            throw std::runtime_error(file_.errorString().toStdString());
    }
    void write(std::string_view bytes) override {
        // A short write counts as a failure, the same as an error.
        if (file_.write(bytes.data(), static_cast<qint64>(bytes.size())) !=
            static_cast<qint64>(bytes.size()))
            throw std::runtime_error(file_.errorString().toStdString());
    }
    void sync() override {
        // The file is closed after the sync, so nothing can be written through this sink
        // afterwards.
        syncToMedium(file_);
        file_.close();
    }

  private:
    QFile file_;
};

std::unique_ptr<ReadingsRecording::Sink> fileSink(const QString& path) {
    try {
        return std::make_unique<FileSink>(path);
    } catch (const std::exception& e) {
        // The sink's own error is wrapped with the path in native form, so the message tells the
        // user which file failed.
        throw std::runtime_error(QObject::tr("Não foi possível gravar \"%1\": %2")
                                     .arg(QDir::toNativeSeparators(path), e.what())
                                     .toStdString());
    }
}

}  // namespace

ReadingsRecording::ReadingsRecording(const QString& path, const SensorRecord& record)
    : ReadingsRecording(path, record, fileSink(path)) {}

ReadingsRecording::ReadingsRecording(const QString& path, const SensorRecord& record,
                                     std::unique_ptr<Sink> sink)
    : path_(path),
      sink_(std::move(sink)),
      dialect_(panelCsvDialect()),
      pending_(readingsCsvHeader(dialect_)) {
    // taken_ starts at each history's current size, so samples already in the record are not
    // written; only the samples of later polls become rows.
    for (int c = 0; c < kSensorChannels; ++c) taken_[c] = record.history(c).size();
    // The thread starts last, after every member that run reads has its value.
    writer_ = std::thread([this] { run(); });
}

ReadingsRecording::~ReadingsRecording() {
    try {
        finish();
    } catch (...) {
        // Closing the window: what was written stays, and there is no one to tell.
    }
}

void ReadingsRecording::append(const SensorRecord& record) {
    // A poll gives channel 0 its sample first; without it there was no poll.
    const std::size_t sample = record.history(0).size();
    // No new sample on channel 0 since the last append means no poll, so there is no row to write.
    if (sample <= taken_[0]) return;
    ReadingsCsvLine line;
    // A history of 5 samples gives row index 4, and its time is taken from times() only where that
    // list reaches index 4.
    line.sample = sample - 1;
    if (line.sample < record.times().size()) line.ms = record.times().at(line.sample);
    for (int c = 0; c < kSensorChannels; ++c) {
        const SampleHistory& history = record.history(c);
        // A channel with nothing new since the last append keeps line's default reading; taken_
        // still follows its size.
        if (history.size() > taken_[c])
            line.readings[c] = readingOf(c, history.at(history.size() - 1));
        taken_[c] = history.size();
    }
    std::string lines;
    appendReadingsCsvLine(lines, line, dialect_);
    ++rows_;
    // Formatting happens outside the lock, so the writer waits on nothing longer than one string
    // append.
    std::lock_guard lock(mutex_);
    if (!failed_) pending_ += lines;
}

std::optional<QString> ReadingsRecording::failure() const {
    std::lock_guard lock(mutex_);
    if (!failed_) return std::nullopt;
    return failureText(*failed_);
}

QString ReadingsRecording::failureText(const std::string& reason) const {
    return QObject::tr("A gravação em \"%1\" parou: %2")
        .arg(QDir::toNativeSeparators(path_), QString::fromStdString(reason));
}

void ReadingsRecording::finish() {
    // After a join the thread is no longer joinable, so a second finish, such as the one in the
    // destructor, returns at once and does not throw again.
    if (!writer_.joinable()) return;
    {
        std::lock_guard lock(mutex_);
        finishing_ = true;
    }
    wake_.notify_one();
    writer_.join();
    if (const auto message = failure()) throw std::runtime_error(message->toStdString());
}

void ReadingsRecording::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait_for(lock, std::chrono::milliseconds(kWriteIntervalMs),
                       [this] { return finishing_; });
        // finishing_ is read under the lock, together with the swap, so the last batch holds every
        // line appended before finish set it.
        const bool last = finishing_;
        std::string lines;
        lines.swap(pending_);
        lock.unlock();
        try {
            if (!lines.empty()) sink_->write(lines);
            if (last) sink_->sync();
        } catch (const std::exception& e) {
            lock.lock();
            failed_ = e.what();
            // pending_ is emptied and stays unused, since append stops adding to it once failed_
            // is set.
            pending_.clear();
            return;
        }
        lock.lock();
        // Returning only after a successful write and sync on the last round leaves failed_ empty
        // for finish.
        if (last) return;
    }
}
