#include "ListedPort.h"

#include <cerrno>

ListedPort::ListedPort(std::vector<std::string> listed)
    : ForwardingSerialPort(makeSystemSerialPort()), names(std::move(listed)) {}

void ListedPort::open(const std::string& name) {
    log.push_back("open " + name);
    ForwardingSerialPort::open(name);
}

void ListedPort::close() {
    if (!isOpen()) return;
    log.push_back("close");
    ForwardingSerialPort::close();
    if (failClose) throw ESerialError::fromErrno(EIO);
}

void ListedPort::appendPortNames(std::vector<std::string>& out) {
    out.insert(out.end(), names.begin(), names.end());
    if (failListing) throw ESerialError::fromErrno(EACCES);
}
