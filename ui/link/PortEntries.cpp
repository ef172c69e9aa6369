/*
 * Builds the port selector's entry list and the text shown for each port. relistedPorts merges a
 * new listing with the extra entries while keeping the old selection by name. portEntryText and
 * portEntryToolTip render a PortDescription, skipping fields the system left empty. extraEntryText
 * translates only the entries named in kNamedEntries.
 */
#include "PortEntries.h"

#include <QCoreApplication>
#include <algorithm>

PortEntries relistedPorts(const std::vector<std::string>& listed, const QStringList& extras,
                          const QStringList& current, int selected) {
    QStringList ports;
    for (const auto& name : listed) {
        const QString port = QString::fromStdString(name);
        // A listed name that is also an extra is left out here, so it appears once, among the
        // extras at the end.
        if (!ports.contains(port) && !extras.contains(port)) ports.append(port);
    }
    // An index outside current, such as -1, means nothing was selected.
    const bool chosen = selected >= 0 && selected < current.size();
    const QString choice = chosen ? current[selected] : QString();
    if (chosen && !ports.contains(choice) && !extras.contains(choice))
        ports.insert(std::min<qsizetype>(selected, ports.size()), choice);
    PortEntries result{ports + extras, -1};
    // The choice is found whether it sits among the ports or the extras.
    if (chosen) result.selected = static_cast<int>(result.entries.indexOf(choice));
    return result;
}

namespace {

QString text(const std::string& s) {
    return QString::fromStdString(s);
}

QString translated(const char* source) {
    return QCoreApplication::translate("PortEntries", source);
}

// The entries named in the window's language, by the names they are opened by.
const char* const kNamedEntries[] = {QT_TRANSLATE_NOOP("PortEntries", "Kit virtual")};

}  // namespace

QString extraEntryText(const QString& port) {
    for (const char* name : kNamedEntries)
        if (port == QLatin1String(name)) return translated(name);
    return port;
}

QString portEntryText(const PortDescription& port) {
    QString entry = text(port.path);
    const QString product = text(port.product);
    const QString maker = text(port.manufacturer);
    // With neither product nor maker known, the entry is the bare path.
    if (product.isEmpty() && maker.isEmpty()) return entry;
    entry += QStringLiteral(" \u2014 ");
    // With only the maker known, the result is "path — maker" with no parentheses.
    if (product.isEmpty()) return entry + maker;
    return maker.isEmpty() ? entry + product : entry + product + " (" + maker + ")";
}

QString portEntryToolTip(const PortDescription& port) {
    QStringList lines;
    auto line = [&lines](const char* label, const QString& value) {
        // Empty values add no line, so an unknown field leaves no blank label.
        if (!value.isEmpty()) lines.append(translated(label).arg(value));
    };
    line(QT_TRANSLATE_NOOP("PortEntries", "Produto: %1"), text(port.product));
    line(QT_TRANSLATE_NOOP("PortEntries", "Fabricante: %1"), text(port.manufacturer));
    line(QT_TRANSLATE_NOOP("PortEntries", "Número de série: %1"), text(port.serialNumber));
    // Shown when either half is known, so a missing product gives "0403:".
    if (!port.vendorId.empty() || !port.productId.empty())
        line(QT_TRANSLATE_NOOP("PortEntries", "Identificação USB: %1"),
             text(port.vendorId + ":" + port.productId));
    QString place = text(port.location);
    // The interface is added only when a location is known, since it qualifies that location.
    if (!place.isEmpty() && !port.interface.empty())
        place = translated(QT_TRANSLATE_NOOP("PortEntries", "%1, interface %2"))
                    .arg(place, text(port.interface));
    line(QT_TRANSLATE_NOOP("PortEntries", "Posição USB: %1"), place);
    line(QT_TRANSLATE_NOOP("PortEntries", "Nome persistente: %1"), text(port.byId));
    line(QT_TRANSLATE_NOOP("PortEntries", "Driver: %1"), text(port.driver));
    return lines.join('\n');
}
