#include "RecordingWriter.h"

#include <QDir>
#include <QFile>
#include <QObject>
#include <chrono>
#include <stdexcept>

#include "FileSync.h"
#include "ReadingsCsv.h"

namespace {

// The file itself, written unbuffered so that every write reaches the system.
class FileSink : public RecordingWriter::Sink {
  public:
    explicit FileSink(const QString& path) : file_(path) {
        if (!file_.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered))
            throw std::runtime_error(file_.errorString().toStdString());
    }
    void write(std::string_view bytes) override {
        if (file_.write(bytes.data(), static_cast<qint64>(bytes.size())) !=
            static_cast<qint64>(bytes.size()))
            throw std::runtime_error(file_.errorString().toStdString());
    }
    void sync() override {
        syncToMedium(file_);
        file_.close();
    }

  private:
    QFile file_;
};

std::unique_ptr<RecordingWriter::Sink> fileSink(const QString& path) {
    try {
        return std::make_unique<FileSink>(path);
    } catch (const std::exception& e) {
        throw std::runtime_error(QObject::tr("Não foi possível gravar \"%1\": %2")
                                     .arg(QDir::toNativeSeparators(path), e.what())
                                     .toStdString());
    }
}

}  // namespace

RecordingWriter::RecordingWriter(const QString& path) : RecordingWriter(path, fileSink(path)) {}

RecordingWriter::RecordingWriter(const QString& path, std::unique_ptr<Sink> sink)
    : path_(path),
      sink_(std::move(sink)),
      dialect_(panelCsvDialect()),
      pending_(readingsCsvHeader(dialect_)) {
    writer_ = std::thread([this] { run(); });
}

RecordingWriter::~RecordingWriter() {
    try {
        finish();
    } catch (...) {
        // Closing the window: what was written stays, and there is no one to tell.
    }
}

void RecordingWriter::append(const ReadingsCsvLine& poll) {
    std::string lines;
    appendReadingsCsvLine(lines, poll, dialect_);
    ++rows_;
    std::lock_guard lock(mutex_);
    if (!failed_) pending_ += lines;
}

std::optional<QString> RecordingWriter::failure() const {
    std::lock_guard lock(mutex_);
    if (!failed_) return std::nullopt;
    return failureText(*failed_);
}

QString RecordingWriter::failureText(const std::string& reason) const {
    return QObject::tr("A gravação em \"%1\" parou: %2")
        .arg(QDir::toNativeSeparators(path_), QString::fromStdString(reason));
}

void RecordingWriter::finish() {
    if (!writer_.joinable()) return;
    {
        std::lock_guard lock(mutex_);
        finishing_ = true;
    }
    wake_.notify_one();
    writer_.join();
    if (const auto message = failure()) throw std::runtime_error(message->toStdString());
}

void RecordingWriter::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait_for(lock, std::chrono::milliseconds(kWriteIntervalMs),
                       [this] { return finishing_; });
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
            pending_.clear();
            return;
        }
        lock.lock();
        if (last) return;
    }
}
