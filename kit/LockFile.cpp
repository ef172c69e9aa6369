#include "LockFile.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <fstream>
#include <vector>

namespace {

// A PID line is eleven bytes; a few dozen leave room for what some programs add.
constexpr std::size_t kFirstLineBytes = 64;
// The most Linux allows (PID_MAX_LIMIT on 64-bit systems).
constexpr long kLinuxLargestPid = 4194304;

const char* kindOf(mode_t mode) {
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISLNK(mode)) return "a link";
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISSOCK(mode)) return "a socket";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    return "not a regular file";
}

LockFile notAFile(const struct stat& status) {
    LockFile lock;
    lock.kind = LockFile::Kind::NotAFile;
    lock.owner = status.st_uid;
    lock.what = kindOf(status.st_mode);
    return lock;
}

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

}  // namespace

std::optional<pid_t> pidOfLockText(std::string_view text, long largest) {
    text = text.substr(0, text.find('\n'));
    std::size_t start = 0;
    while (start < text.size() && isBlank(text[start])) ++start;
    const char* first = text.data() + start;
    const char* last = text.data() + text.size();
    if (first == last || *first < '0' || *first > '9') return std::nullopt;  // no sign either
    long long value = 0;
    const auto [end, error] = std::from_chars(first, last, value);
    // A number too long for any integer is out of range as well.
    if (error != std::errc() || value < 1 || value > largest) return std::nullopt;
    if (end != last && !isBlank(*end)) return std::nullopt;
    return static_cast<pid_t>(value);
}

long largestPid() {
    std::ifstream in("/proc/sys/kernel/pid_max");
    long largest = 0;
    if (in >> largest && largest > 0) return largest;
    return kLinuxLargestPid;
}

std::string userName(uid_t uid) {
    long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
    struct passwd entry {};
    struct passwd* found = nullptr;
    if (::getpwuid_r(uid, &entry, buffer.data(), buffer.size(), &found) == 0 && found)
        return found->pw_name;
    return "UID " + std::to_string(uid);
}

LockFile readLockFile(const std::filesystem::path& file) {
    LockFile lock;
    struct stat named {};
    // A folder we may not search holds no lock of ours either.
    if (::lstat(file.c_str(), &named) != 0) return lock;
    lock.owner = named.st_uid;
    if (!S_ISREG(named.st_mode)) return notAFile(named);
    // Even so, what is opened may have been swapped since: it opens without
    // waiting for a writer, never through a link, and is looked at before reading.
    const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT) return LockFile{};
        if (errno == ELOOP) {
            named.st_mode = S_IFLNK;
            return notAFile(named);
        }
        lock.kind = LockFile::Kind::Unreadable;
        return lock;
    }
    struct stat opened {};
    if (::fstat(fd, &opened) != 0) {
        ::close(fd);
        lock.kind = LockFile::Kind::Unreadable;
        return lock;
    }
    if (!S_ISREG(opened.st_mode)) {
        ::close(fd);
        return notAFile(opened);
    }
    lock.owner = opened.st_uid;
    char text[kFirstLineBytes];
    ssize_t n = 0;
    do {
        n = ::read(fd, text, sizeof text);
    } while (n < 0 && errno == EINTR);
    ::close(fd);
    if (n < 0) {
        lock.kind = LockFile::Kind::Unreadable;
        return lock;
    }
    const auto pid =
        pidOfLockText(std::string_view(text, static_cast<std::size_t>(n)), largestPid());
    lock.kind = pid ? LockFile::Kind::Pid : LockFile::Kind::NoPid;
    lock.pid = pid.value_or(0);
    return lock;
}
