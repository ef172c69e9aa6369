#include "UucpLock.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <mutex>
#include <optional>
#include <set>

#include "LockFile.h"
#include "SerialPort.h"

namespace {

namespace fs = std::filesystem;

bool isAlive(pid_t pid) {
    return ::kill(pid, 0) == 0 || errno == EPERM;
}

std::string programOf(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/comm");
    std::string name;
    std::getline(in, name);
    return name;
}

[[noreturn]] void refuse(const std::string& holder) {
    throw ESerialError(EBUSY, systemErrorText(EBUSY) + ", locked by " + holder);
}

[[noreturn]] void refuse(pid_t holder) {
    const std::string program = programOf(holder);
    refuse((program.empty() ? std::string() : program + " ") + "(PID " + std::to_string(holder) +
           ")");
}

// The PID of a lock file that names one.
std::optional<pid_t> lockOwner(const fs::path& file) {
    const LockFile lock = readLockFile(file);
    if (lock.kind != LockFile::Kind::Pid) return std::nullopt;
    return lock.pid;
}

// Refuses when a live other process holds the file, or whoever owns a file we
// may not read; removes it when stale. Something that is no file names no
// process and is stale too, but where it is not ours to remove it stands in the
// way as a lock would. A lock of ours is left for the caller to take over.
void honour(const fs::path& file) {
    const LockFile lock = readLockFile(file);
    switch (lock.kind) {
        case LockFile::Kind::Missing:
            return;
        case LockFile::Kind::Pid:
            if (lock.pid == ::getpid()) return;
            if (isAlive(lock.pid)) refuse(lock.pid);
            break;
        case LockFile::Kind::Unreadable:
            refuse("user " + userName(lock.owner) + " (" + file.string() + " cannot be read)");
        case LockFile::Kind::NoPid:
        case LockFile::Kind::NotAFile:
            break;
    }
    std::error_code ec;
    fs::remove(file, ec);  // stale; where we may not remove it, it stays
    if (lock.kind == LockFile::Kind::NotAFile &&
        fs::symlink_status(file, ec).type() != fs::file_type::not_found)
        refuse("user " + userName(lock.owner) + " (" + file.string() + " is " + lock.what +
               ", not a lock file)");
}

// The lock files this process holds: a lock with our PID that none of our ports
// holds is one left over, ours to take over; another port's is left alone.
std::mutex heldMutex;
std::set<fs::path> heldByUs;

bool heldHere(const fs::path& file) {
    const std::lock_guard guard(heldMutex);
    return heldByUs.count(file) != 0;
}

fs::path lockName(const fs::path& folder, const fs::path& device) {
    return folder / ("LCK.." + device.filename().string());
}

}  // namespace

void UucpLock::acquire(const std::string& devicePath) {
    release();
    const fs::path file = lockName(folder_, devicePath);
    std::error_code ec;
    const fs::path target = fs::canonical(devicePath, ec);
    if (!ec && target.filename() != fs::path(devicePath).filename())
        honour(lockName(folder_, target));
    for (int attempt = 0; attempt < 2; ++attempt) {
        honour(file);
        const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd < 0 && errno == EEXIST) {
            // Another process took it since, or it is our own left over: look again.
            const auto owner = lockOwner(file);
            if (owner && *owner == ::getpid()) {
                if (heldHere(file)) return;  // another port of ours; its open refuses this one
                fs::remove(file, ec);
            }
            continue;
        }
        if (fd < 0) return;  // a folder that takes no lock: go on without one
        char text[16];
        const int n = std::snprintf(text, sizeof text, "%10d\n", static_cast<int>(::getpid()));
        const bool written = ::write(fd, text, static_cast<std::size_t>(n)) == n;
        ::close(fd);
        if (!written) {
            fs::remove(file, ec);
            return;
        }
        held_ = file;
        const std::lock_guard guard(heldMutex);
        heldByUs.insert(file);
        return;
    }
}

void UucpLock::release() {
    if (held_.empty()) return;
    const auto owner = lockOwner(held_);
    std::error_code ec;
    if (owner && *owner == ::getpid()) fs::remove(held_, ec);
    const std::lock_guard guard(heldMutex);
    heldByUs.erase(held_);
    held_.clear();
}
