/*
 * Rebuilds a port list from a fresh listing, keeping extra entries last and the current choice in
 * the list even when the listing no longer holds it.
 */
#include "PortEntries.h"

#include <algorithm>

PortEntries relistedPorts(const std::vector<std::string>& listed, const QStringList& extras,
                          const QStringList& current, int selected) {
    QStringList ports;
    for (const auto& name : listed) {
        const QString port = QString::fromStdString(name);
        if (!ports.contains(port) && !extras.contains(port)) ports.append(port);
    }
    const bool chosen = selected >= 0 && selected < current.size();
    const QString choice = chosen ? current[selected] : QString();
    // Example: listed COM3, COM1 and current COM1, COM5 with 1 selected: COM5 goes back in at
    // index 1, giving COM3, COM5, COM1, and selected stays 1.
    if (chosen && !ports.contains(choice) && !extras.contains(choice))
        ports.insert(std::min<qsizetype>(selected, ports.size()), choice);
    PortEntries result{ports + extras, -1};
    if (chosen) result.selected = static_cast<int>(result.entries.indexOf(choice));
    return result;
}
