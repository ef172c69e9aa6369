/*
 * Hands every open to the inner port, except kName, which starts one VirtualKit on first use and
 * opens its device path.
 */
#include "VirtualKitPort.h"

#include <cerrno>
#include <system_error>

#include "VirtualKit.h"

VirtualKitPort::VirtualKitPort(std::unique_ptr<SerialPort> inner)
    : ForwardingSerialPort(std::move(inner)) {}

VirtualKitPort::~VirtualKitPort() {
    // The terminal is closed before its far end goes away.
    try {
        close();
    } catch (const ESerialError&) {
    }
}

void VirtualKitPort::open(const std::string& name) {
    if (name != kName) {
        ForwardingSerialPort::open(name);
        return;
    }
    if (!kit_) {
        try {
            kit_ = std::make_unique<VirtualKit>();
        } catch (const std::system_error& e) {
            // A kit that fails to start surfaces as the serial error an open throws, with the same
            // errno.
            throw ESerialError::fromErrno(e.code().value());
        }
    }
    ForwardingSerialPort::open(kit_->devicePath());
}
