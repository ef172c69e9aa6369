// What the system knows of a serial port besides its name, and how to tell the
// same device behind another name.
#pragma once

#include <string>

struct PortDescription {
    std::string path;  // the name to open, as appendPortNames gives it
    // USB string descriptors; empty where the device has none, or is no USB device.
    std::string product;
    std::string manufacturer;
    std::string serialNumber;
    std::string vendorId;   // four hex digits, as the system shows them
    std::string productId;  // four hex digits
    std::string location;   // the USB device's place on its bus, "1-1.4"
    std::string interface;  // the USB interface number, "00"
    std::string byId;       // the persistent name that leads to it, empty for none
    std::string driver;     // the kernel driver behind the port

    friend bool operator==(const PortDescription&, const PortDescription&) = default;
};

// Whether b is the device a was: the same serial number on the same interface
// (a multi-port chip gives one number to all its ports), or, for a device
// without one, the same USB place, interface and identifiers. A port the
// system knows nothing of is like no other.
bool sameDevice(const PortDescription& a, const PortDescription& b);
