// A board that goes away and comes back, as a USB adapter pulled out and plugged
// in again: the virtual kit on a pseudo-terminal, reached through a symbolic link
// as the system's persistent serial names are, closed and made anew.
#include <QLabel>
#include <QtTest>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>

#include "LampPanel.h"
#include "OpenDescriptors.h"
#include "PanelFixture.h"
#include "TtyPortListing.h"
#include "VirtualKit.h"

namespace {

namespace fs = std::filesystem;

// The link stands for the adapter's persistent name; plugging in points it at
// a new virtual kit, in one step, as the device manager does.
class Adapter {
  public:
    Adapter()
        : folder_(fs::temp_directory_path() /
                  ("rqt7100-plug-" + std::to_string(::getpid()) + "-" + std::to_string(++made_))) {
        fs::create_directories(folder_);
        plugIn();
    }
    ~Adapter() { fs::remove_all(folder_); }
    std::string name() const { return (folder_ / "by-id-rqt7100").string(); }
    void plugIn() {
        kit_ = std::make_unique<VirtualKit>(PtyPeer::Pacing{});
        const fs::path fresh = folder_ / "link.new";
        fs::remove(fresh);
        fs::create_symlink(kit_->devicePath(), fresh);
        fs::rename(fresh, name());
    }
    void pullOut() { kit_.reset(); }
    const VirtualKit& kit() const { return *kit_; }

  private:
    static inline int made_ = 0;
    fs::path folder_;
    std::unique_ptr<VirtualKit> kit_;
};

// A made-up device tree with USB adapters, each a virtual kit behind a device
// node of the tree's own; the panel's port list is what the tree describes.
class UsbTree {
  public:
    UsbTree()
        : root_(fs::temp_directory_path() / ("rqt7100-usb-tree-" + std::to_string(::getpid()) +
                                             "-" + std::to_string(++made_))) {
        fs::create_directories(root_ / "class");
        fs::create_directories(root_ / "dev");
    }
    ~UsbTree() { fs::remove_all(root_); }

    // An adapter at a USB place with a serial number (empty for none) plugged in
    // as name, with a board behind it when served.
    void plugIn(const std::string& name, const std::string& place, const std::string& serial,
                bool served = true) {
        const fs::path usb = root_ / "devices" / place;
        fs::create_directories(usb / (place + ":1.0") / name);
        std::map<std::string, std::string> attributes{
            {"idVendor", "0403"}, {"idProduct", "6001"}, {"product", "FT232R USB UART"}};
        if (!serial.empty()) attributes["serial"] = serial;
        for (const auto& [file, text] : attributes) std::ofstream(usb / file) << text << "\n";
        std::ofstream(usb / (place + ":1.0") / "bInterfaceNumber") << "00\n";
        fs::create_directories(root_ / "class" / name);
        fs::create_directory_symlink(usb / (place + ":1.0") / name,
                                     root_ / "class" / name / "device");
        auto& kit = kits_[name];
        kit = served ? std::make_unique<VirtualKit>(PtyPeer::Pacing{}) : nullptr;
        if (!served) idle_[name] = std::make_unique<RawPty>();
        fs::create_symlink(served ? kit->devicePath() : idle_[name]->path(), node(name));
    }
    void pullOut(const std::string& name) {
        fs::remove_all(root_ / "class" / name);
        fs::remove(node(name));
        kits_.erase(name);
        idle_.erase(name);
    }
    std::string node(const std::string& name) const { return (root_ / "dev" / name).string(); }
    // Lists the tree into the panel's port, as the system's listing would.
    void listInto(ListedPort& port) const {
        port.described.clear();
        appendTtyPortDescriptions({root_ / "class", root_ / "dev", root_ / "by-id"},
                                  port.described);
        port.names.clear();
        for (const auto& d : port.described) port.names.push_back(d.path);
    }

  private:
    static inline int made_ = 0;
    fs::path root_;
    std::map<std::string, std::unique_ptr<VirtualKit>> kits_;
    std::map<std::string, std::unique_ptr<RawPty>> idle_;
};

bool shownConnected(const TFormMain& w) {
    return w.LabelConnected->text() == "Conectado";
}

}  // namespace

class PlugAndUnplugTest : public QObject {
    Q_OBJECT
  private slots:
    void theLinkFollowsTheBoardOutAndBackIn() {
        Adapter adapter;
        PanelFixture panel({adapter.name()});
        panel.stopTimers();
        TFormMain& w = panel.window();
        w.TimerCheckTimer();
        QVERIFY(shownConnected(w));
        w.PageControlDemo->setCurrentIndex(TFormMain::kPageInputsOutputs);
        w.PanelSaidaDigitalILed0Click(w.PanelSaidaDigitalILed[2]);
        w.TimerCheckTimer();  // writes the mask
        QCOMPARE(adapter.kit().board().outputs(), 0b100);

        adapter.pullOut();
        const std::size_t withTheDeadDevice = openDescriptors();
        w.TimerCheckTimer();
        QVERIFY(!shownConnected(w));
        QCOMPARE(openDescriptors(), withTheDeadDevice - 1);  // released at the first exchange
        w.TimerCheckTimer();  // the name leads nowhere now: tried again, silently
        QVERIFY(!shownConnected(w));

        adapter.plugIn();
        w.TimerCheckTimer();  // opens the name again and pings through it
        QVERIFY(shownConnected(w));
        QCOMPARE(w.digitalOutputs(), 0b100);  // the masks and lamps stay as they were
        QVERIFY(w.PanelSaidaDigitalILed[2]->isLit());
        QCOMPARE(adapter.kit().board().outputs(), 0b100);  // written again on the new link
        QVERIFY(panel.boxes().empty());
        const auto opens =
            std::count(panel.port().log.begin(), panel.port().log.end(), "open " + adapter.name());
        QVERIFY(opens >= 2);
        w.TimerCheckTimer();  // once back, the checks just ping
        QCOMPARE(
            std::count(panel.port().log.begin(), panel.port().log.end(), "open " + adapter.name()),
            opens);
    }

    void afterTheBoardWentAwayAPickOpensThePickedPortAndNothingIsShown_data() {
        QTest::addColumn<int>("checks");  // connection checks between the pull and the pick
        QTest::newRow("right after it went") << 0;  // the port still holds the device
        QTest::newRow("after a check released it") << 1;
        // From the second check on, each check tries to open the old name again.
        QTest::newRow("while the checks open it again") << 2;
    }

    void afterTheBoardWentAwayAPickOpensThePickedPortAndNothingIsShown() {
        QFETCH(int, checks);
        Adapter gone, other;
        PanelFixture panel({gone.name()});
        panel.stopTimers();
        TFormMain& w = panel.window();
        gone.pullOut();
        for (int i = 0; i < checks; ++i) w.TimerCheckTimer();
        panel.port().names = {gone.name(), other.name()};
        w.ComboBoxSerial->showPopup();
        w.ComboBoxSerial->hidePopup();
        w.ComboBoxSerial->setCurrentIndex(1);
        emit w.ComboBoxSerial->activated(1);
        QVERIFY(panel.boxes().empty());
        QCOMPARE(panel.port().log.back(), "open " + other.name());
        w.TimerCheckTimer();
        QVERIFY(shownConnected(w));
        w.TimerCheckTimer();  // the old name is not opened again behind the user's pick
        QCOMPARE(panel.port().log.back(), "open " + other.name());
    }

    // The adapter comes back under another name: the old node was still held, or
    // another adapter took it. The panel finds it by its serial number, or without
    // one by its USB place, and takes the new name within a second of checks.
    void theLinkFollowsTheBoardToItsNewName_data() {
        QTest::addColumn<QString>("serial");
        QTest::addColumn<QString>("placeAfter");
        QTest::addColumn<bool>("oldNameTaken");
        QTest::newRow("same serial number, another socket") << "RQT0001"
                                                            << "1-2" << false;
        QTest::newRow("same serial number, old name taken by another adapter") << "RQT0001"
                                                                               << "1-2" << true;
        QTest::newRow("no serial number, same socket") << ""
                                                       << "1-1" << false;
    }

    void theLinkFollowsTheBoardToItsNewName() {
        QFETCH(QString, serial);
        QFETCH(QString, placeAfter);
        QFETCH(bool, oldNameTaken);
        UsbTree tree;
        tree.plugIn("ttyUSB0", "1-1", serial.toStdString());
        PanelFixture panel({}, [&tree](ListedPort& port) { tree.listInto(port); });
        panel.stopTimers();
        TFormMain& w = panel.window();
        QCOMPARE(w.ComboBoxSerial->currentPort().toStdString(), tree.node("ttyUSB0"));
        QCOMPARE(w.ComboBoxSerial->currentText().toStdString(),
                 tree.node("ttyUSB0") + " \u2014 FT232R USB UART");
        w.TimerCheckTimer();
        QVERIFY(shownConnected(w));

        tree.pullOut("ttyUSB0");
        tree.listInto(panel.port());
        w.TimerCheckTimer();
        QVERIFY(!shownConnected(w));
        tree.plugIn("ttyUSB1", placeAfter.toStdString(), serial.toStdString());
        if (oldNameTaken) tree.plugIn("ttyUSB0", "1-1", "OTHER01", false);
        tree.listInto(panel.port());
        const std::size_t pluggedIn = panel.port().log.size();
        for (int i = 0; i < TFormMain::kChecksPerListing && !shownConnected(w); ++i)
            w.TimerCheckTimer();
        QVERIFY(shownConnected(w));
        QCOMPARE(w.ComboBoxSerial->currentPort().toStdString(), tree.node("ttyUSB1"));
        QVERIFY(panel.boxes().empty());
        // The other adapter under the old name is never taken for the board.
        if (oldNameTaken)
            QCOMPARE(std::count(panel.port().log.begin() + static_cast<std::ptrdiff_t>(pluggedIn),
                                panel.port().log.end(), "open " + tree.node("ttyUSB0")),
                     0);
        w.TimerCheckTimer();
        QVERIFY(shownConnected(w));
    }

    void closingTheWindowAfterTheBoardWentAwayShowsNothing_data() {
        afterTheBoardWentAwayAPickOpensThePickedPortAndNothingIsShown_data();
    }

    void closingTheWindowAfterTheBoardWentAwayShowsNothing() {
        QFETCH(int, checks);
        Adapter adapter;
        PanelFixture panel({adapter.name()});
        panel.stopTimers();
        adapter.pullOut();
        for (int i = 0; i < checks; ++i) panel.window().TimerCheckTimer();
        panel.close();
        QVERIFY(panel.boxes().empty());
    }
};

QTEST_MAIN(PlugAndUnplugTest)
#include "PlugAndUnplugTest.moc"
