// A board that goes away and comes back, as a USB adapter pulled out and plugged
// in again: the virtual kit on a pseudo-terminal, reached through a symbolic link
// as the system's persistent serial names are, closed and made anew.
#include <QLabel>
#include <QtTest>
#include <filesystem>
#include <memory>

#include "LampPanel.h"
#include "OpenDescriptors.h"
#include "PanelFixture.h"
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
