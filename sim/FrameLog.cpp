/*
 * Opens the log file on construction and, in note, appends one line per frame, splitting the
 * wall-clock milliseconds into whole seconds and a three-digit fraction, flushed at once.
 */
#include "FrameLog.h"

#include <cerrno>
#include <chrono>
#include <system_error>

FrameLog::FrameLog(const std::string& path) : file_(std::fopen(path.c_str(), "w")) {
    if (!file_) throw std::system_error(errno, std::generic_category(), path);
}

void FrameLog::note(const Frame& frame) {
    const auto now = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::system_clock::now().time_since_epoch());
    // 1234567 ms prints as 1234.567; %03lld keeps the leading zeros, so 5 ms prints as .005.
    std::fprintf(file_.get(), "%lld.%03lld %02x\n", static_cast<long long>(now.count() / 1000),
                 static_cast<long long>(now.count() % 1000), frame.command);
    std::fflush(file_.get());
}
