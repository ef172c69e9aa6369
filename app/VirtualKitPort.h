// The system's serial facility, where opening the name "Kit virtual" starts a
// virtual kit on a pseudo-terminal and opens that terminal instead.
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

    // The virtual kit, once the name has been opened; null before.
    const VirtualKit* virtualKit() const { return kit_.get(); }

  private:
    std::unique_ptr<VirtualKit> kit_;  // started at the first open, serves until the end
};
