/*
 * Opens a readings file for reading through the platform's own calls, and keeps its size as it was
 * when opened. On POSIX the file is opened non-blocking, then checked with fstat to be a regular
 * file, and only then switched back to blocking reads. Every failure throws through fail, with the
 * path and the system's reason.
 */
#include "ReadingsFile.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QObject>
#include <algorithm>
#include <cerrno>
#include <stdexcept>

#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

namespace {

#ifdef _WIN32
int openFile(const QString& path) {
    return _wopen(reinterpret_cast<const wchar_t*>(path.utf16()), _O_RDONLY | _O_BINARY);
}
int closeFile(int fd) {
    return _close(fd);
}
int readFile(int fd, char* buffer, std::size_t max) {
    // _read takes an unsigned count and returns an int, so each read asks for at most 1 GiB; a
    // caller asking for more simply gets a shorter read.
    return _read(fd, buffer, static_cast<unsigned>(std::min<std::size_t>(max, 1u << 30)));
}
#else
// Without O_NONBLOCK a FIFO's open waits for a writer that may never come.
int openFile(const QString& path) {
    return ::open(QFile::encodeName(path).constData(),
                  O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
}
int closeFile(int fd) {
    return ::close(fd);
}
ssize_t readFile(int fd, char* buffer, std::size_t max) {
    ssize_t n = 0;
    // A read interrupted by a signal is retried, so EINTR never reaches the caller as an error.
    do {
        n = ::read(fd, buffer, max);
    } while (n < 0 && errno == EINTR);
    return n;
}
#endif

}  // namespace

ReadingsFile::ReadingsFile(const QString& path) : path_(path) {
    fd_ = openFile(path);
    if (fd_ < 0) fail(qt_error_string(errno));
    struct stat status {};
    // errno is saved before closeFile, because closing can overwrite it. The descriptor is closed
    // before fail throws, since a throwing constructor never runs the destructor.
    if (::fstat(fd_, &status) != 0) {
        const int error = errno;
        closeFile(fd_);
        fail(qt_error_string(error));
    }
    // A FIFO, a device (/dev/zero, /dev/urandom) or a folder holds no readings.
    if ((status.st_mode & S_IFMT) != S_IFREG) {
        closeFile(fd_);
        fail(QObject::tr("não é um arquivo comum"));
    }
#ifndef _WIN32
    ::fcntl(fd_, F_SETFL, ::fcntl(fd_, F_GETFL) & ~O_NONBLOCK);
#endif
    // This is the size at open time; a file that grows later keeps reading until read returns 0.
    size_ = static_cast<std::uint64_t>(status.st_size);
}

ReadingsFile::~ReadingsFile() {
    closeFile(fd_);
}

std::size_t ReadingsFile::read(char* buffer, std::size_t max) {
    const auto n = readFile(fd_, buffer, max);
    // A negative count throws with the system's reason; 0 is passed back as the end of the file.
    if (n < 0) fail(qt_error_string(errno));
    return static_cast<std::size_t>(n);
}

void ReadingsFile::fail(const QString& reason) const {
    throw std::runtime_error(QObject::tr("Não foi possível ler \"%1\": %2")
                                 .arg(QDir::toNativeSeparators(path_), reason)
                                 .toStdString());
}
