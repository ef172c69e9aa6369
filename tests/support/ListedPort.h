// The system's serial facility with a port list of the test's choosing, a log
// of opens and closes, and failures on demand.
#pragma once

#include <string>
#include <vector>

#include "ForwardingSerialPort.h"

class ListedPort : public ForwardingSerialPort {
  public:
    explicit ListedPort(std::vector<std::string> listed);

    // The names the listings give; a test changes them as when a port is plugged
    // in or pulled out.
    std::vector<std::string> names;
    // The listing appends the names, then raises this failure when set.
    bool failListing = false;
    // close() releases the port, then raises as a failed discard would.
    bool failClose = false;

    // "open <name>" and "close", in call order.
    std::vector<std::string> log;

    void open(const std::string& name) override;
    void close() override;
    void appendPortNames(std::vector<std::string>& out) override;
};
