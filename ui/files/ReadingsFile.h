// A readings file opened to be read back. Only a regular file is read, opened
// so that a FIFO or a device cannot hold the reader; it is read piece by piece
// into the caller's buffer, never mapped, so that a file cut short meanwhile
// only ends sooner instead of faulting the process.
#pragma once

#include <QString>
#include <cstddef>
#include <cstdint>

class ReadingsFile {
  public:
    // Raises std::runtime_error naming the file, with the system's reason or
    // saying that it is no regular file.
    explicit ReadingsFile(const QString& path);
    ~ReadingsFile();
    ReadingsFile(const ReadingsFile&) = delete;
    ReadingsFile& operator=(const ReadingsFile&) = delete;

    // Its size when it was opened.
    std::uint64_t size() const { return size_; }
    // Up to max bytes into buffer; 0 at the end. Raises as the constructor does.
    std::size_t read(char* buffer, std::size_t max);

  private:
    [[noreturn]] void fail(const QString& reason) const;

    QString path_;
    int fd_ = -1;
    std::uint64_t size_ = 0;
};
