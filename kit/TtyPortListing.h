// The machine's serial ports, from the kernel's table of tty devices.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

// Appends deviceFolder/<name> for each entry of ttyClassFolder (normally
// /sys/class/tty) that is a serial port, ordered by name with numbers compared as
// numbers. Never clears the list, never fails.
void appendTtySerialPorts(const std::filesystem::path& ttyClassFolder,
                          const std::filesystem::path& deviceFolder,
                          std::vector<std::string>& names);
