/*
 * Wraps the POSIX serial facility so that a test chooses the listed port names and their
 * descriptions, sees each open and close in log, and raises listing or close failures on demand;
 * everything else is forwarded. The lock files go to lockFolder.
 */
#include "ListedPort.h"

#include <algorithm>
#include <cerrno>

#include "PosixSerialPort.h"

namespace {

std::unique_ptr<SerialPort> lockingIn(const std::filesystem::path& folder) {
    std::error_code ec;
    // The error_code form never throws; an existing folder is fine.
    std::filesystem::create_directories(folder, ec);
    return makePosixSerialPort(folder);
}

}  // namespace

ListedPort::ListedPort(std::vector<std::string> listed)
    : ForwardingSerialPort(lockingIn(lockFolder)), names(std::move(listed)) {}

void ListedPort::open(const std::string& name) {
    log.push_back("open " + name);
    ForwardingSerialPort::open(name);
}

void ListedPort::close() {
    // Closing a closed port logs nothing and never raises, even with failClose set.
    if (!isOpen()) return;
    log.push_back("close");
    ForwardingSerialPort::close();
    // Raised only after the port is released, so it stays closed.
    if (failClose) throw ESerialError::fromErrno(EIO);
}

void ListedPort::appendPortNames(std::vector<std::string>& out) {
    out.insert(out.end(), names.begin(), names.end());
    if (failListing) throw ESerialError::fromErrno(EACCES);
}

void ListedPort::appendPortDescriptions(std::vector<PortDescription>& out) {
    for (const auto& name : names) {
        const auto known =
            std::find_if(described.begin(), described.end(),
                         [&name](const PortDescription& d) { return d.path == name; });
        PortDescription port;
        port.path = name;
        // A described entry with the same path replaces the bare description; other names carry
        // only their path.
        out.push_back(known != described.end() ? *known : port);
    }
    if (failListing) throw ESerialError::fromErrno(EACCES);
}
