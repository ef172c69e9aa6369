// The system's serial facility with its lock files in a folder of this process
// alone. Pseudo-terminal numbers are given out again the moment the last user
// of one closes it, and a port closes its device before it removes its lock
// file; two test programs locking in one folder, side by side, can so find the
// number the other has just freed still locked by it, alive, and be refused.
// Real programs never see the tests' locks either.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "PosixSerialPort.h"

inline const std::filesystem::path& processLockFolder() {
    struct Folder {
        pid_t owner = ::getpid();
        std::filesystem::path path = std::filesystem::temp_directory_path() /
                                     ("rqt7100-test-locks-" + std::to_string(owner));
        Folder() {
            std::error_code ec;
            std::filesystem::create_directories(path, ec);
        }
        // Gone at exit when empty, and only by the process that made it: a forked
        // child ends without taking its parent's folder.
        ~Folder() {
            std::error_code ec;
            if (::getpid() == owner) std::filesystem::remove(path, ec);
        }
    };
    static const Folder folder;
    return folder.path;
}

inline std::unique_ptr<SerialPort> makeTestSerialPort() {
    return makePosixSerialPort(processLockFolder());
}
