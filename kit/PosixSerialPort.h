// The termios facility with its lock folder of the caller's choosing.
#pragma once

#include <filesystem>
#include <memory>

#include "SerialPort.h"

// Where lock files of serial devices are kept (the Filesystem Hierarchy Standard's
// place; /var/lock leads there on Debian).
inline const char* const kSystemLockFolder = "/run/lock";

// The facility of makeSystemSerialPort, taking its lock files in lockFolder.
std::unique_ptr<SerialPort> makePosixSerialPort(std::filesystem::path lockFolder);
