#include "ListedPort.h"

#include <cerrno>

ListedPort::ListedPort(std::vector<std::string> names)
    : ForwardingSerialPort(makeSystemSerialPort()), names_(std::move(names)) {}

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

void ListedPort::appendPortNames(std::vector<std::string>& names) {
    names.insert(names.end(), names_.begin(), names_.end());
    if (failListing) throw ESerialError::fromErrno(EACCES);
}
