// The receive side that every platform's facility shares: a read-ahead buffer
// filled with all the device holds, and a wait only when both are empty.
#pragma once

#include <deque>

#include "SerialPort.h"

class ReadAheadSerialPort : public SerialPort {
  public:
    std::uint8_t receiveByte(int timeoutMs) override;

  protected:
    // Moves every byte that the device holds now into readAhead_, without waiting.
    virtual void fetchAvailable() = 0;
    // Waits at most timeoutMs for input; may already move bytes into readAhead_.
    virtual void waitForInput(int timeoutMs) = 0;

    std::deque<std::uint8_t> readAhead_;
};
