// A serial facility that hands every operation to another one; a base for
// facilities that change just one operation, such as the port listing.
#pragma once

#include <memory>
#include <utility>

#include "SerialPort.h"

// Every override passes its arguments through unchanged and returns what the wrapped facility
// returns; a subclass overrides only the calls it alters and reaches the rest through inner().
class ForwardingSerialPort : public SerialPort {
  public:
    // Takes sole ownership of inner; every forwarding call dereferences it, so it must not be
    // null.
    explicit ForwardingSerialPort(std::unique_ptr<SerialPort> inner) : inner_(std::move(inner)) {}

    bool isOpen() const override { return inner_->isOpen(); }
    void open(const std::string& name) override { inner_->open(name); }
    void configure(int baud, int dataBits, Parity parity, int stopBitsCode, bool softwareFlow,
                   bool hardwareFlow) override {
        inner_->configure(baud, dataBits, parity, stopBitsCode, softwareFlow, hardwareFlow);
    }
    void close() override { inner_->close(); }
    void sendByte(std::uint8_t value) override { inner_->sendByte(value); }
    std::uint8_t receiveByte(int timeoutMs) override { return inner_->receiveByte(timeoutMs); }
    void purge() override { inner_->purge(); }
    void appendPortNames(std::vector<std::string>& names) override {
        inner_->appendPortNames(names);
    }
    void appendPortDescriptions(std::vector<PortDescription>& ports) override {
        inner_->appendPortDescriptions(ports);
    }
    bool hasVanished() const override { return inner_->hasVanished(); }

  protected:
    // Lets a subclass reach the wrapped facility directly, for instance to call it and then change
    // its result.
    SerialPort& inner() { return *inner_; }

  private:
    std::unique_ptr<SerialPort> inner_;
};
