// The link to the kit as the status strip shows it: the port selector's entries,
// the first connection at start-up, the user's pick, and the connection check's
// ping with the lamp and text it sets. Between pings it follows the ports: it
// lists them again once a second so that a board plugged in later is offered,
// opens again a port whose device went away or that another program held, and
// follows a board that came back under another name by its serial number.
#pragma once

#include <QCoreApplication>
#include <QStringList>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "PortDescription.h"

class QLabel;
class LedShape;
class PortSelector;
class TKit;

class PortLink {
    Q_DECLARE_TR_FUNCTIONS(PortLink)
  public:
    static constexpr int kChecksPerListing = 4;  // checks between two listings

    struct Controls {
        PortSelector* selector;
        LedShape* lamp;
        QLabel* text;
    };
    // kit raises when the window has none, so that a handler fails cleanly.
    // Extra entries follow the machine's ports; they are opened by name when the
    // user picks them, never chosen at start-up.
    PortLink(Controls controls, std::function<TKit&()> kit, QStringList extraPorts);

    // Fills the selector from the kit's listing and connects to the first port; a
    // failure of that connection is dropped. Raises what the listing raises,
    // after offering what was listed before it failed.
    void start();
    // The user picked an entry: the old port is closed and the new one opened.
    // Raises what the connection raises.
    void pick();
    // One connection check: the listing when it is due, a waiting port opened
    // again, then the ping, shown on the lamp and text. Whether the kit answered.
    bool check();
    // Lists the ports again and offers what changed, keeping the selected entry.
    void listAgain();
    // The user named a device the listing does not offer: it is listed for the
    // rest of the run, before the extra entries, and picked. Raises what pick raises.
    void pickOther(const QString& path);

  private:
    // Asks for a device path and picks it; nothing when the user cancels.
    void askOtherPort();
    // Selects the selector's first entry and connects to it; a failure is dropped.
    void takeFirstPort();
    // Connects to the port; one that another program holds is left for the checks
    // to open again, and a failure shows in the link's tooltip until the next
    // success. Raises what Connect raises.
    void connectTo(const std::string& port);
    // Opens again the selected port whose device went away, or that another
    // program held, until it is back or free.
    void reopenWaitingPort();
    // Selects and connects the port under which the vanished device came back,
    // when it came back under another name; whether it did.
    bool followRenamedDevice();
    // Whether the vanished port's name now leads to another USB device.
    bool nameTakenByAnotherDevice() const;
    // Fills the selector with the entries, each shown with what the listing tells
    // of it; an entry no longer listed keeps what was known of it.
    void showPorts(const QStringList& entries, const std::vector<PortDescription>& listed);
    // The failure of a connection, in the link's tooltip until the next success.
    void showConnectionFailure(const std::string& port, const std::exception& failure);
    // The link's tooltip after a check: for an open port whose kit did not answer,
    // what was opened and what to check; cleared once the kit answers.
    void showSilence(bool up);
    // The hint on the lamp and the link's text, shown as written; empty clears it.
    void showHint(const QString& hint);

    Controls controls_;
    std::function<TKit&()> kit_;
    QStringList extraPorts_;
    int checksSinceListing_ = 0;
    std::string openPort_;            // the port the last connection opened, while open
    bool silenceShown_ = false;       // whether the tooltip tells of a silent kit
    std::string portToReopen_;        // the port to open again, while it is gone or held
    PortDescription vanishedDevice_;  // what was known of a vanished port's device
    std::map<std::string, PortDescription> described_;  // the selector's ports, by path
};
