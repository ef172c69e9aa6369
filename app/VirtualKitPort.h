// The system's serial ports plus one more, "Kit virtual": opening that name
// starts a virtual kit on a pseudo-terminal and opens the terminal instead.
#pragma once

#include <memory>

#include "ForwardingSerialPort.h"

class VirtualKit;

class VirtualKitPort : public ForwardingSerialPort {
public:
    static constexpr const char* kName = "Kit virtual";

    explicit VirtualKitPort(std::unique_ptr<SerialPort> inner);
    ~VirtualKitPort() override;

    void open(const std::string& name) override;
    void appendPortNames(std::vector<std::string>& names) override;

private:
    std::unique_ptr<VirtualKit> kit_;  // started at the first open, serves until the end
};
