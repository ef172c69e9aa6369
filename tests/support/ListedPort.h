// The system's serial facility with a port list of the test's choosing, a log
// of opens and closes, and failures on demand.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "ForwardingSerialPort.h"
#include "TestSerialPort.h"

class ListedPort : public ForwardingSerialPort {
  public:
    explicit ListedPort(std::vector<std::string> listed);

    // Where the facilities made from here on keep their lock files: by default
    // this process's own folder, where no other test and no real program looks.
    static inline std::filesystem::path lockFolder = processLockFolder();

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
    // The names, each with its entry of described where one has its path.
    void appendPortDescriptions(std::vector<PortDescription>& out) override;

    // What the descriptions tell of the listed names; by default only the names.
    std::vector<PortDescription> described;
};
