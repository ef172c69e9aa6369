/*
 * Decides whether two port descriptions name one device: by interface, then by serial number or
 * else USB location, each with vendor and product identifiers.
 */
#include "PortDescription.h"

bool sameDevice(const PortDescription& a, const PortDescription& b) {
    if (a.interface != b.interface) return false;
    if (!a.serialNumber.empty() || !b.serialNumber.empty())
        return a.serialNumber == b.serialNumber && a.vendorId == b.vendorId &&
               a.productId == b.productId;
    return !a.location.empty() && a.location == b.location && a.vendorId == b.vendorId &&
           a.productId == b.productId;
}
