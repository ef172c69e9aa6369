// The UUCP lock file of a serial device, as minicom and cu take it: LCK..<name>
// in the lock folder, holding the owner's PID in ten characters and a newline.
#pragma once

#include <filesystem>
#include <string>

class UucpLock {
  public:
    explicit UucpLock(std::filesystem::path folder) : folder_(std::move(folder)) {}
    ~UucpLock() { release(); }

    UucpLock(const UucpLock&) = delete;
    UucpLock& operator=(const UucpLock&) = delete;

    // Takes the lock of devicePath, named after the file name of the path (a link
    // keeps its own name, as minicom names it); a lock under the name of the
    // link's target is honoured too. A live process other than this one holding
    // either refuses with ESerialError EBUSY naming it, and so does a lock file
    // we may not read, naming its owner. A stale lock (a dead PID, no PID, or
    // something that is no regular file) is removed where the folder lets us;
    // something that is no file and stays refuses as well. Where no lock file
    // can be made, the port goes on without one.
    void acquire(const std::string& devicePath);
    // Removes the lock file taken, if it still holds our PID.
    void release();
    // The lock file held; empty for none.
    const std::filesystem::path& held() const { return held_; }

  private:
    std::filesystem::path folder_;
    std::filesystem::path held_;
};
