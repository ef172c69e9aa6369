#include "PortLink.h"

#include <QLabel>
#include <algorithm>
#include <cerrno>

#include "AccessHint.h"
#include "DevicePathDialog.h"
#include "Guarded.h"
#include "LedShape.h"
#include "NamedColors.h"
#include "PlainToolTip.h"
#include "PortEntries.h"
#include "PortSelector.h"
#include "ReadableColors.h"
#include "Robotica.h"

PortLink::PortLink(Controls controls, std::function<TKit&()> kit, QStringList extraPorts)
    : controls_(controls), kit_(std::move(kit)), extraPorts_(std::move(extraPorts)) {
    controls_.selector->setAskEntry(tr("Outra porta…"), reporting([this] { askOtherPort(); }));
}

void PortLink::askOtherPort() {
    const QString path = askDevicePath(controls_.selector->window());
    if (!path.isEmpty()) pickOther(path);
}

void PortLink::pickOther(const QString& path) {
    PortSelector* selector = controls_.selector;
    QStringList entries = selector->ports();
    if (!entries.contains(path)) {
        // Kept with the extra entries, so that listing again leaves it; those
        // given at start-up stay last.
        const int extras = static_cast<int>(extraPorts_.size());
        extraPorts_.insert(0, path);
        entries.insert(std::max<qsizetype>(0, entries.size() - extras), path);
        showPorts(entries, {});
    }
    selector->setCurrentIndex(static_cast<int>(selector->ports().indexOf(path)));
    pick();
}

void PortLink::start() {
    std::vector<PortDescription> ports;
    auto addEntries = [this, &ports] {
        QStringList names;
        for (const auto& port : ports) names.append(QString::fromStdString(port.path));
        showPorts(names + extraPorts_, ports);
        controls_.selector->setCurrentIndex(-1);  // the combo box would pick its first entry itself
    };
    try {
        kit_().DescribePorts(ports);
    } catch (...) {
        addEntries();  // what was listed before the failure is offered all the same
        throw;
    }
    addEntries();
    if (!ports.empty()) takeFirstPort();
}

void PortLink::takeFirstPort() {
    controls_.selector->setCurrentIndex(0);
    try {
        connectTo(controls_.selector->currentPort().toStdString());
    } catch (...) {
        // The port may be missing or busy; the link lamp tells the user.
    }
}

void PortLink::pick() {
    portToReopen_.clear();  // the user's pick ends any wait for the old port
    openPort_.clear();
    kit_().Disconnect();
    const QString port = controls_.selector->currentPort();
    AccessHint::guide(port, [&] { connectTo(port.toStdString()); });
}

void PortLink::connectTo(const std::string& port) {
    openPort_.clear();
    silenceShown_ = false;
    try {
        kit_().Connect(port);
    } catch (const std::exception& e) {
        // Another program holds the port: the checks open it again once it lets go.
        if (const auto* serial = dynamic_cast<const ESerialError*>(&e);
            serial && serial->code() == EBUSY) {
            portToReopen_ = port;
            vanishedDevice_ = {};  // the device is there, only held
        }
        showConnectionFailure(port, e);
        throw;
    }
    openPort_ = port;
    showHint({});
}

void PortLink::showSilence(bool up) {
    if (kit_().PortVanished()) openPort_.clear();
    const bool silent = !up && !openPort_.empty();
    if (silent == silenceShown_) return;
    silenceShown_ = silent;
    QString hint;
    if (silent) {
        const auto known = described_.find(openPort_);
        const QString port = known != described_.end() ? portEntryText(known->second)
                                                       : QString::fromStdString(openPort_);
        hint = tr("A porta %1 abriu, mas nenhum kit respondeu.").arg(port) + "\n" +
               tr("Verifique se o kit está ligado e alimentado, se o cabo serial está "
                  "nesta porta e se esta é a porta do kit.");
    }
    showHint(hint);
}

void PortLink::showConnectionFailure(const std::string& port, const std::exception& failure) {
    const QString name = QString::fromStdString(port);
    QString hint = tr("Última falha de conexão com %1:\n%2").arg(name, failure.what());
    hint += AccessHint::forFailure(failure, name);
    showHint(hint);
}

void PortLink::showHint(const QString& hint) {
    // The port's name, its device's strings and the program holding its lock
    // show as written, whatever they hold.
    controls_.lamp->setToolTip(plainToolTip(hint));
    controls_.text->setToolTip(plainToolTip(hint));
}

bool PortLink::check() {
    // Once a second the ports are listed again, so that a board plugged in later
    // is offered; not while the user has the list open in front of them.
    if (++checksSinceListing_ >= kChecksPerListing) {
        checksSinceListing_ = 0;
        if (!controls_.selector->isPoppedUp()) dropFailures([this] { listAgain(); });
    }
    reopenWaitingPort();
    const bool up = kit_().IsConnected();
    controls_.lamp->setFill(up ? clLime : clGreen);
    controls_.text->setText(up ? tr("Conectado") : tr("Desconectado"));
    controls_.text->adjustSize();
    ReadableColors::setText(controls_.text, QPalette::WindowText, up ? clGreen : clRed);
    showSilence(up);
    return up;
}

void PortLink::listAgain() {
    std::vector<PortDescription> listed;
    kit_().DescribePorts(listed);  // a failure leaves the entries as they are
    std::vector<std::string> names;
    for (const auto& port : listed) names.push_back(port.path);
    PortSelector* selector = controls_.selector;
    const QStringList current = selector->ports();
    const PortEntries next = relistedPorts(names, extraPorts_, current, selector->currentIndex());
    const bool appeared =
        std::any_of(next.entries.begin(), next.entries.end(),
                    [&current](const QString& e) { return !current.contains(e); });
    showPorts(next.entries, listed);
    selector->setCurrentIndex(next.selected);
    // Nothing chosen yet, and a port has come: the first is taken as start-up
    // takes it. The extra entries were there from the start, so never this way.
    if (next.selected < 0 && appeared) takeFirstPort();
}

void PortLink::reopenWaitingPort() {
    // The selector keeps the name of the port whose device went away, or that
    // another program held; each check opens it again until it is back or free,
    // or finds the device under another name.
    if (kit_().PortVanished()) {
        portToReopen_ = controls_.selector->currentPort().toStdString();
        const auto known = described_.find(portToReopen_);
        vanishedDevice_ = known != described_.end() ? known->second : PortDescription{};
        // What is plugged in now tells whether the device is back under its name.
        if (!controls_.selector->isPoppedUp()) dropFailures([this] { listAgain(); });
    }
    if (portToReopen_.empty()) return;
    if (!nameTakenByAnotherDevice()) {
        try {
            connectTo(portToReopen_);
            portToReopen_.clear();
            return;
        } catch (...) {
            // Still gone; the next check tries again, or finds it under another name.
        }
    }
    if (followRenamedDevice()) portToReopen_.clear();
}

bool PortLink::nameTakenByAnotherDevice() const {
    const auto now = described_.find(portToReopen_);
    return now != described_.end() && !now->second.location.empty() &&
           !vanishedDevice_.location.empty() && !sameDevice(vanishedDevice_, now->second);
}

bool PortLink::followRenamedDevice() {
    const QStringList ports = controls_.selector->ports();
    for (int i = 0; i < ports.size(); ++i) {
        const std::string port = ports[i].toStdString();
        const auto known = described_.find(port);
        if (port == portToReopen_ || known == described_.end() ||
            !sameDevice(vanishedDevice_, known->second))
            continue;
        try {
            connectTo(port);
        } catch (...) {
            continue;  // not ready yet, or held by another program; tried at the next check
        }
        controls_.selector->setCurrentIndex(i);
        return true;
    }
    return false;
}

void PortLink::showPorts(const QStringList& entries, const std::vector<PortDescription>& listed) {
    std::map<std::string, PortDescription> described;
    for (const QString& entry : entries) {
        if (extraPorts_.contains(entry)) continue;
        const std::string path = entry.toStdString();
        const auto now = std::find_if(listed.begin(), listed.end(),
                                      [&path](const PortDescription& d) { return d.path == path; });
        const auto before = described_.find(path);
        if (now != listed.end())
            described[path] = *now;
        else if (before != described_.end())
            described[path] = before->second;
    }
    described_ = std::move(described);
    QStringList texts, tips;
    for (const QString& entry : entries) {
        const auto known = described_.find(entry.toStdString());
        texts.append(known == described_.end() ? extraEntryText(entry)
                                               : portEntryText(known->second));
        tips.append(known == described_.end() ? QString() : portEntryToolTip(known->second));
    }
    PortSelector* selector = controls_.selector;
    QStringList shownTips;
    for (int i = 0; i < selector->count(); ++i)
        shownTips.append(selector->itemData(i, Qt::ToolTipRole).toString());
    // Unchanged entries stay, so that the selection is not lost for a moment.
    if (selector->ports() == entries && selector->entries() == texts && shownTips == tips) return;
    selector->clear();
    for (int i = 0; i < entries.size(); ++i) selector->addPort(entries[i], texts[i], tips[i]);
}
