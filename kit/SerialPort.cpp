/*
 * Builds the serial facility's failures: each message joins the code and a description, system
 * error texts are trimmed before use, and the closed-port and timeout failures carry fixed codes.
 */
#include "SerialPort.h"

#include <cstring>

namespace {

std::string formatMessage(int code, const std::string& description) {
    return "Communication error " + std::to_string(code) + ": " + description;
}

}  // namespace

ESerialError::ESerialError(int code, const std::string& description)
    : std::runtime_error(formatMessage(code, description)), code_(code) {}

ESerialError ESerialError::fromErrno(int errnum) {
    return ESerialError(errnum, systemErrorText(errnum));
}

std::string systemErrorText(int errnum) {
    return trimmedDescription(std::strerror(errnum));
}

std::string trimmedDescription(std::string text) {
    const auto end = text.find_last_not_of(" \t\r\n.");
    // "Bad file descriptor." loses its stop; a text of only blanks and stops finds npos and is
    // emptied from position 0.
    text.erase(end == std::string::npos ? 0 : end + 1);
    return text;
}

ESerialError notConnectedError() {
    return ESerialError(kErrorNotConnected, "Instance not yet connected");
}

ESerialError timeoutError() {
    return ESerialError(kErrorTimeout, "Timeout during operation");
}
