// The serial port facility: the byte-level operations that TKit needs of a
// serial device, and the failure type they raise.
#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "PortDescription.h"

// Every failure of the facility. The message reads "Communication error %d: %s".
class ESerialError : public std::runtime_error {
  public:
    ESerialError(int code, const std::string& description);

    // A failure of a system call, described by the system's own text for errnum.
    static ESerialError fromErrno(int errnum);

    int code() const { return code_; }

  private:
    int code_;
};

constexpr int kErrorNotConnected = 9994;
constexpr int kErrorTimeout = 9997;

// The system's text for an error number, trimmed as trimmedDescription trims it.
std::string systemErrorText(int errnum);
// A system's description as the messages carry it: trailing blanks, line breaks
// and full stops removed.
std::string trimmedDescription(std::string text);

ESerialError notConnectedError();  // 9994, sending or receiving on a closed port
ESerialError timeoutError();       // 9997, nothing received or taken in time

class SerialPort {
  public:
    enum class Parity : char { None = 'N', Odd = 'O', Even = 'E' };

    virtual ~SerialPort() = default;

    virtual bool isOpen() const = 0;
    // Exclusive open; DTR and RTS on, pending data discarded, read-ahead emptied.
    virtual void open(const std::string& name) = 0;
    // stopBitsCode 0 means one stop bit.
    virtual void configure(int baud, int dataBits, Parity parity, int stopBitsCode,
                           bool softwareFlow, bool hardwareFlow) = 0;
    // Discards pending data, drops RTS then DTR, releases the device. Does
    // nothing on a port that is not open. A discard that fails because the
    // device has gone is no failure: there is nothing left to discard.
    virtual void close() = 0;
    virtual void sendByte(std::uint8_t value) = 0;
    // Next received byte, waiting at most timeoutMs when nothing is waiting.
    virtual std::uint8_t receiveByte(int timeoutMs) = 0;
    // Clears both device queues and the read-ahead buffer.
    virtual void purge() = 0;
    // Appends the names of the machine's serial ports, never failing when none exist.
    virtual void appendPortNames(std::vector<std::string>& names) = 0;
    // Appends what the system knows of each of those ports, in the same order and
    // with the same paths; where it knows nothing, the path alone. Never fails
    // when none exist. Every facility says it, as it says hasVanished.
    virtual void appendPortDescriptions(std::vector<PortDescription>& ports) = 0;
    // Whether an operation met a device that has gone away (unplugged, or its far
    // end closed): the facility then released the device, so the port is closed.
    // True from then until the next open or close. A facility that cannot tell
    // such a device from other failures says false. Every facility says it, so that
    // a wrapper cannot forget to pass it on and silently turn reconnection off.
    virtual bool hasVanished() const = 0;
};

// The facility of the platform the program was built for.
std::unique_ptr<SerialPort> makeSystemSerialPort();
