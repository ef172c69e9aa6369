#include "TtyPortListing.h"

#include <algorithm>
#include <cctype>
#include <fstream>

namespace {

std::string readFirstLine(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::string line;
    std::getline(in, line);
    return line;
}

// A tty entry is a serial port when a device stands behind it (virtual consoles and
// pseudo-terminals have none); a legacy UART slot, which has a "type" attribute, only
// when the kernel found hardware there (type 0 is "unknown").
bool isSerialPort(const std::filesystem::path& entry) {
    std::error_code ec;
    if (!std::filesystem::exists(entry / "device", ec)) return false;
    const auto type = entry / "type";
    if (std::filesystem::exists(type, ec)) return readFirstLine(type) != "0";
    return true;
}

bool isDigit(char c) {
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

// Orders names by their text, with runs of digits compared as numbers (ttyS2 before ttyS10).
bool naturalLess(const std::string& a, const std::string& b) {
    std::size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        if (isDigit(a[i]) && isDigit(b[j])) {
            while (i + 1 < a.size() && a[i] == '0' && isDigit(a[i + 1])) ++i;
            while (j + 1 < b.size() && b[j] == '0' && isDigit(b[j + 1])) ++j;
            std::size_t ei = i, ej = j;
            while (ei < a.size() && isDigit(a[ei])) ++ei;
            while (ej < b.size() && isDigit(b[ej])) ++ej;
            // Without leading zeros, the longer run is the larger number.
            if (ei - i != ej - j) return ei - i < ej - j;
            const int order = a.compare(i, ei - i, b, j, ej - j);
            if (order != 0) return order < 0;
            i = ei;
            j = ej;
        } else {
            if (a[i] != b[j]) return a[i] < b[j];
            ++i;
            ++j;
        }
    }
    return a.size() - i < b.size() - j;
}

}  // namespace

void appendTtySerialPorts(const std::filesystem::path& ttyClassFolder,
                          const std::filesystem::path& deviceFolder,
                          std::vector<std::string>& names) {
    std::vector<std::string> found;
    try {
        std::error_code ec;
        for (const auto& entry : std::filesystem::directory_iterator(ttyClassFolder, ec)) {
            if (isSerialPort(entry.path())) found.push_back(entry.path().filename().string());
        }
    } catch (const std::filesystem::filesystem_error&) {
        // An unreadable table lists what was found so far.
    }
    std::sort(found.begin(), found.end(), naturalLess);
    for (const auto& name : found) names.push_back((deviceFolder / name).string());
}
