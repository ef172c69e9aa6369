#include "RecordingWriter.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QObject>
#include <cerrno>
#include <chrono>
#include <stdexcept>

#include "CsvMarkerLine.h"
#include "FileSync.h"
#include "ReadingsCsv.h"

#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

namespace {

[[noreturn]] void failWith(int error) {
    throw std::runtime_error(qt_error_string(error).toStdString());
}

// The file itself, written straight to the system: every byte is retried until
// it is taken or the system gives its reason, so that a disk that fills says so
// rather than leaving a short write unexplained.
class FileSink : public RecordingWriter::Sink {
  public:
    explicit FileSink(const QString& path) : name_(QFile::encodeName(path)) {
#ifdef _WIN32
        fd_ = _wopen(reinterpret_cast<const wchar_t*>(path.utf16()),
                     _O_WRONLY | _O_CREAT | _O_TRUNC | _O_BINARY, _S_IREAD | _S_IWRITE);
#else
        // A FIFO without a reader is refused rather than waited for.
        fd_ =
            ::open(name_.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_NONBLOCK | O_CLOEXEC, 0666);
        if (fd_ >= 0) ::fcntl(fd_, F_SETFL, ::fcntl(fd_, F_GETFL) & ~O_NONBLOCK);
#endif
        if (fd_ < 0) failWith(errno);
    }
    ~FileSink() override {
#ifdef _WIN32
        _close(fd_);
#else
        ::close(fd_);
#endif
    }
    void write(std::string_view bytes) override {
        while (!bytes.empty()) {
#ifdef _WIN32
            const auto n = _write(fd_, bytes.data(), static_cast<unsigned>(bytes.size()));
#else
            const auto n = ::write(fd_, bytes.data(), bytes.size());
#endif
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) failWith(errno);
            if (n == 0) failWith(ENOSPC);
            bytes.remove_prefix(static_cast<std::size_t>(n));
        }
    }
    void sync() override {
        // A pipe or a device has no medium of its own to put the lines on.
        const bool synced = syncHandle(fd_) == 0 || errno == EINVAL || errno == EROFS;
        if (!synced) failWith(errno);
    }
    void check() override {
        struct stat opened {
        }, named{};
        if (::fstat(fd_, &opened) != 0) failWith(errno);
        if (opened.st_nlink == 0)
            throw std::runtime_error(QObject::tr("o arquivo foi apagado").toStdString());
        if (::stat(name_.constData(), &named) != 0 || named.st_ino != opened.st_ino ||
            named.st_dev != opened.st_dev)
            throw std::runtime_error(
                QObject::tr("o arquivo foi movido ou trocado por outro").toStdString());
    }

  private:
    QByteArray name_;
    int fd_ = -1;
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

RecordingWriter::RecordingWriter(const QString& path, CsvValueColumns values)
    : RecordingWriter(path, fileSink(path), std::move(values)) {}

RecordingWriter::RecordingWriter(const QString& path, std::unique_ptr<Sink> sink,
                                 CsvValueColumns values)
    : path_(path), dialect_(panelCsvDialect()), values_(std::move(values)) {
    shared_->sink = std::move(sink);
    // The header goes to the file now, so that even a recording killed at once
    // leaves a file that reads as one; a failure is told as a later write's.
    try {
        shared_->sink->write(readingsCsvHeader(dialect_, values_));
    } catch (const std::exception& e) {
        shared_->failed = e.what();
    }
    writer_ = std::make_unique<DetachableThread>([shared = shared_] { run(*shared); });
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
    appendReadingsCsvLine(lines, poll, dialect_, values_);
    ++rows_;
    std::lock_guard lock(shared_->mutex);
    if (!shared_->failed) shared_->pending += lines;
}

void RecordingWriter::appendMarker(std::size_t sample, int number, const std::string& note) {
    std::string line;
    appendCsvMarkerLine(line, sample, number, note, dialect_);
    std::lock_guard lock(shared_->mutex);
    if (!shared_->failed) shared_->pending += line;
}

std::optional<QString> RecordingWriter::failure() const {
    std::lock_guard lock(shared_->mutex);
    if (!shared_->failed) return std::nullopt;
    return failureText(*shared_->failed);
}

QString RecordingWriter::failureText(const std::string& reason) const {
    return QObject::tr("A gravação em \"%1\" parou: %2")
        .arg(QDir::toNativeSeparators(path_), QString::fromStdString(reason));
}

void RecordingWriter::finish() {
    if (!writer_) return;
    {
        std::lock_guard lock(shared_->mutex);
        shared_->finishing = true;
    }
    shared_->wake.notify_one();
    const bool ended = writer_->waitFor(std::chrono::milliseconds(kFinishWaitMs));
    writer_.reset();
    if (!ended)
        throw std::runtime_error(
            QObject::tr("A gravação em \"%1\" terminou sem que o disco aceitasse as últimas "
                        "linhas em %2 s: elas podem não estar no arquivo")
                .arg(QDir::toNativeSeparators(path_))
                .arg(kFinishWaitMs / 1000)
                .toStdString());
    if (const auto message = failure()) throw std::runtime_error(message->toStdString());
}

void RecordingWriter::run(Shared& shared) {
    std::unique_lock lock(shared.mutex);
    // The header is put on the medium at once; then the lines every interval.
    for (bool first = true;; first = false) {
        if (shared.failed) break;
        if (!first)
            shared.wake.wait_for(lock, std::chrono::milliseconds(kWriteIntervalMs),
                                 [&shared] { return shared.finishing; });
        const bool last = shared.finishing;
        std::string lines;
        lines.swap(shared.pending);
        lock.unlock();
        try {
            if (!lines.empty()) shared.sink->write(lines);
            if (first || last)
                shared.sink->sync();
            else
                shared.sink->check();
        } catch (const std::exception& e) {
            lock.lock();
            shared.failed = e.what();
            shared.pending.clear();
            break;
        }
        lock.lock();
        if (last) break;
    }
    // Closed here, where a stalled disk holds up no one.
    std::unique_ptr<Sink> sink = std::move(shared.sink);
    lock.unlock();
}
