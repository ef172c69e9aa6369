// The machine's serial ports, from the kernel's table of tty devices.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "PortDescription.h"

// Appends deviceFolder/<name> for each entry of ttyClassFolder (normally
// /sys/class/tty) that is a serial port, ordered by name with numbers compared as
// numbers. Never clears the list, never fails.
void appendTtySerialPorts(const std::filesystem::path& ttyClassFolder,
                          const std::filesystem::path& deviceFolder,
                          std::vector<std::string>& names);

// Where the system shows its tty devices; a test points them at a made-up tree.
struct TtyFolders {
    std::filesystem::path ttyClass = "/sys/class/tty";
    std::filesystem::path devices = "/dev";
    std::filesystem::path byId = "/dev/serial/by-id";  // the persistent names
};

// Appends a description of each port appendTtySerialPorts lists, in its order:
// what the device tree above the port's "device" link knows of it, and the
// persistent name that leads to its device node. Never fails.
void appendTtyPortDescriptions(const TtyFolders& folders, std::vector<PortDescription>& ports);
