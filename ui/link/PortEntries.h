// The port selector's entries once the machine's ports have been listed again.
#pragma once

#include <QStringList>
#include <string>
#include <vector>

#include "PortDescription.h"

struct PortEntries {
    QStringList entries;
    int selected = -1;  // where the entry selected before is now; -1 for none
};

// The listed names in the listing's order without repeats, then the extra
// entries (which always come last). The entry selected before stays selected by
// name: when its device has gone, it stays where it was in the list.
[[nodiscard]] PortEntries relistedPorts(const std::vector<std::string>& listed,
                                        const QStringList& extras, const QStringList& current,
                                        int selected);

// The selector's text for a port: its path, then its product and manufacturer
// where the system knows them ("/dev/ttyUSB0 — FT232R USB UART (FTDI)").
[[nodiscard]] QString portEntryText(const PortDescription& port);
// The selector's text for an entry the listing does not give: the virtual kit's
// in the window's language, while the entry keeps the name it is opened by;
// any other (a device path) as it is.
[[nodiscard]] QString extraEntryText(const QString& port);
// The rest of what the system knows of the port, a line each; empty for nothing.
[[nodiscard]] QString portEntryToolTip(const PortDescription& port);
