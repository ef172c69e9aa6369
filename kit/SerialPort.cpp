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
    std::string text = std::strerror(errnum);
    while (!text.empty() &&
           (text.back() == ' ' || text.back() == '\n' || text.back() == '\r' ||
            text.back() == '.' || text.back() == '\t')) {
        text.pop_back();
    }
    return text;
}
