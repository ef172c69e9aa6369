/*
 * Serves each received byte from the read-ahead buffer, refilling it without waiting first, and
 * waits (a negative timeout counts as zero) only when it is still empty.
 */
#include "ReadAheadSerialPort.h"

#include <algorithm>

std::uint8_t ReadAheadSerialPort::receiveByte(int timeoutMs) {
    if (!isOpen()) throw notConnectedError();
    if (readAhead_.empty()) {
        fetchAvailable();
        if (readAhead_.empty()) {
            waitForInput(std::max(0, timeoutMs));
            fetchAvailable();
        }
        if (readAhead_.empty()) throw timeoutError();
    }
    const std::uint8_t value = readAhead_.front();
    readAhead_.pop_front();
    return value;
}
