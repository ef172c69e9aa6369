#include "TtyPortListing.h"

#include <algorithm>
#include <cctype>
#include <exception>
#include <fstream>
#include <map>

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

// The entries of ttyClassFolder that are serial ports, ordered by name.
std::vector<std::string> serialPortEntries(const std::filesystem::path& ttyClassFolder) {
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
    return found;
}

// An attribute's text without its line end and trailing blanks; empty where the
// file is missing or cannot be read.
std::string attribute(const std::filesystem::path& folder, const char* name) {
    std::string text = readFirstLine(folder / name);
    text.erase(text.find_last_not_of(" \t\r\n") + 1);
    return text;
}

// The last part of the folder a link leads to ("usb-serial" for a subsystem link).
std::string linkedName(const std::filesystem::path& link) {
    std::error_code ec;
    const auto target = std::filesystem::canonical(link, ec);
    return ec ? std::string() : target.filename().string();
}

constexpr int kMaxDepth = 8;  // from the port up to its USB device is three steps

// Walks up the device tree from the port's device: the driver of the first device
// that is not one of the serial-base layout's port and controller devices (which
// recent kernels put between a UART and its hardware), the USB interface, and the
// USB device with its descriptors.
void describeDevice(const std::filesystem::path& device, PortDescription& port) {
    std::filesystem::path at = device;
    for (int depth = 0; depth < kMaxDepth && at.has_relative_path(); ++depth) {
        if (port.driver.empty() && linkedName(at / "subsystem") != "serial-base")
            port.driver = linkedName(at / "driver");
        if (port.interface.empty()) port.interface = attribute(at, "bInterfaceNumber");
        if (std::filesystem::exists(at / "idVendor")) {
            port.vendorId = attribute(at, "idVendor");
            port.productId = attribute(at, "idProduct");
            port.product = attribute(at, "product");
            port.manufacturer = attribute(at, "manufacturer");
            port.serialNumber = attribute(at, "serial");
            port.location = at.filename().string();
            return;
        }
        at = at.parent_path();
    }
    port.interface.clear();  // an interface of no USB device found is none
}

// The persistent names by the device each leads to.
std::map<std::filesystem::path, std::string> persistentNames(const std::filesystem::path& folder) {
    std::map<std::filesystem::path, std::string> names;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        const auto target = std::filesystem::canonical(entry.path(), ec);
        if (!ec) names.emplace(target, entry.path().string());
    }
    return names;
}

}  // namespace

void appendTtySerialPorts(const std::filesystem::path& ttyClassFolder,
                          const std::filesystem::path& deviceFolder,
                          std::vector<std::string>& names) {
    for (const auto& name : serialPortEntries(ttyClassFolder))
        names.push_back((deviceFolder / name).string());
}

void appendTtyPortDescriptions(const TtyFolders& folders, std::vector<PortDescription>& ports) {
    const auto byId = persistentNames(folders.byId);
    for (const auto& name : serialPortEntries(folders.ttyClass)) {
        PortDescription port;
        port.path = (folders.devices / name).string();
        std::error_code ec;
        const auto device = std::filesystem::canonical(folders.ttyClass / name / "device", ec);
        try {
            if (!ec) describeDevice(device, port);
        } catch (const std::exception&) {
            // A tree that changes while it is read describes the port as far as it got.
        }
        const auto node = std::filesystem::canonical(port.path, ec);
        if (!ec && byId.count(node)) port.byId = byId.at(node);
        ports.push_back(std::move(port));
    }
}
