// The link: the ports at start-up, the lamp following the kit, picking a port, a
// held port, failures of the listing and of the close, and the exchange it gates.
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <QAbstractItemView>
#include <QComboBox>
#include <QTabWidget>
#include <QtTest>
#include <algorithm>

#include "ErrorBox.h"
#include "LinkStatus.h"
#include "PanelFixture.h"
#include "ScriptedBoard.h"
#include "UserEvents.h"

namespace {

// A device path that is not expected to exist, so opening it fails with ENOENT, as the pick test
// checks; the start-up test expects no box for that same failure.
constexpr const char* kMissingPort = "/dev/rqt7100-no-such-port";
// Two check intervals plus 400 ms of slack, so that a change in the kit is followed by at least
// one full check, wherever in the interval the change falls.
constexpr int kTwoChecksMs = 2 * TFormMain::kCheckIntervalMs + 400;

// The user picks entry index in the port selector.
void pick(TFormMain& w, int index) {
    // setCurrentIndex alone does not emit activated, the signal of a user's choice, so it is
    // emitted by hand to run the window's pick handler as a real selection would.
    w.ComboBoxSerial->setCurrentIndex(index);
    emit w.ComboBoxSerial->activated(index);
}

// Returns a copy, so a caller can compare or count it while later calls go on adding to the port's
// log.
std::vector<std::string> openLog(const ListedPort& port) {
    return port.log;
}

// What the error box shows for a failed system call.
QString boxTextFor(int errnum) {
    // The text must match, character for character, what the window's error box shows; strerror
    // gives the system's wording for errnum.
    return QString("Communication error %1: %2.").arg(errnum).arg(strerror(errnum));
}

// Another program holding a device, as a second open with an exclusive lock holds it.
class HeldDevice {
  public:
    // O_NOCTTY keeps the device from becoming the test's controlling terminal; a non-blocking
    // exclusive flock then either takes the device or fails at once, and on failure the descriptor
    // is released so holds() reports false.
    explicit HeldDevice(const std::string& path) : fd_(::open(path.c_str(), O_RDWR | O_NOCTTY)) {
        if (fd_ >= 0 && ::flock(fd_, LOCK_EX | LOCK_NB) != 0) release();
    }
    ~HeldDevice() { release(); }
    bool holds() const { return fd_ >= 0; }
    // Setting fd_ to -1 makes a second call, such as the destructor's after an explicit release,
    // close nothing.
    void release() {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
    }

  private:
    int fd_;
};

// How the user works the port selector.
enum class SelectorAction {
    // The unfocused wheel and the closed-list letter must not switch the port; only the focused
    // wheel and Enter in the open list count as a pick.
    WheelUnfocused,
    WheelFocused,
    LetterClosed,
    LetterInOpenList,
    LetterThenEnter
};

}  // namespace

// Needed so SelectorAction can be a QTest data column.
Q_DECLARE_METATYPE(SelectorAction)

class PortSelectionTest : public QObject {
    Q_OBJECT
  private slots:
    // With no ports listed, nothing is selected, nothing is opened, and a check neither lights the
    // lamp nor raises a box.
    void startsWithoutAnyPort() {
        PanelFixture panel({});
        TFormMain& w = panel.window();
        QCOMPARE(w.ComboBoxSerial->count(), 0);
        QCOMPARE(w.ComboBoxSerial->currentIndex(), -1);
        QVERIFY(openLog(panel.port()).empty());
        w.TimerCheckTimer();
        QVERIFY(showsDisconnected(w));
        QVERIFY(panel.boxes().empty());
    }

    // A port that fails to open at start-up stays selected and raises no box, unlike the same port
    // picked later.
    void startsQuietlyWithAPortThatCannotBeOpened() {
        PanelFixture panel({kMissingPort});
        TFormMain& w = panel.window();
        QCOMPARE(w.ComboBoxSerial->currentText(), QString(kMissingPort));
        w.TimerCheckTimer();
        QVERIFY(showsDisconnected(w));
        QVERIFY(panel.boxes().empty());
    }

    // The lamp follows the board's silence and return within two checks, with no action from the
    // user.
    void followsTheKitWithoutAnyAction() {
        ScriptedBoard board;
        PanelFixture panel({board.devicePath()});
        TFormMain& w = panel.window();
        QVERIFY(showsDisconnected(w));  // opening the port does not change the lamp
        QTRY_VERIFY_WITH_TIMEOUT(showsConnected(w), kTwoChecksMs);
        board.setSilent(true);
        QTRY_VERIFY_WITH_TIMEOUT(showsDisconnected(w), kTwoChecksMs);
        board.setSilent(false);
        QTRY_VERIFY_WITH_TIMEOUT(showsConnected(w), kTwoChecksMs);
    }

    // Both entries are listed, but start-up selects and opens only the first, exactly once.
    void selectingTheFirstEntryOpensItOnce() {
        ScriptedBoard board;
        PanelFixture panel({board.devicePath(), kMissingPort});
        QCOMPARE(panel.window().ComboBoxSerial->currentIndex(), 0);
        QCOMPARE(openLog(panel.port()), std::vector<std::string>{"open " + board.devicePath()});
    }

    void pickingAPortThatCannotBeOpenedShowsTheFailure() {
        ScriptedBoard board;
        PanelFixture panel({board.devicePath(), kMissingPort});
        // With the timers stopped, only the explicit TimerCheckTimer calls talk to the port, so
        // the log and the boxes hold only what the test caused.
        panel.stopTimers();
        TFormMain& w = panel.window();
        pick(w, 1);
        // One box, with the application title as its caption and ENOENT's text; the selector stays
        // on the entry that failed.
        QCOMPARE(panel.boxes().size(), 1u);
        QCOMPARE(panel.boxes()[0].caption, ::applicationTitle());
        QCOMPARE(panel.boxes()[0].text, boxTextFor(ENOENT));
        QCOMPARE(w.ComboBoxSerial->currentText(), QString(kMissingPort));
        w.TimerCheckTimer();
        QVERIFY(showsDisconnected(w));
    }

    void pickingAWorkingPortClosesTheOldOneFirst() {
        ScriptedBoard firstBoard, secondBoard;
        PanelFixture panel({firstBoard.devicePath(), secondBoard.devicePath()});
        panel.stopTimers();
        TFormMain& w = panel.window();
        pick(w, 1);
        // The old port is closed before the new one is opened, and each appears once in the log.
        QCOMPARE(openLog(panel.port()),
                 (std::vector<std::string>{"open " + firstBoard.devicePath(), "close",
                                           "open " + secondBoard.devicePath()}));
        // Cleared first, so any frame that reaches the first board after the switch would show
        // that it was still being talked to.
        firstBoard.clearFrames();
        w.TimerCheckTimer();
        QVERIFY(showsConnected(w));
        // Only the check's single command reaches the new board, on the default page.
        QCOMPARE(secondBoard.commands(), std::vector<std::uint8_t>{0x00});
        QVERIFY(firstBoard.frames().empty());
        QVERIFY(panel.boxes().empty());
    }

    // The selector switches the live link only on an explicit pick: the wheel over
    // it counts only while it has the focus, and a letter only moves in the open list.
    void theSelectorSwitchesOnlyOnAnExplicitPick_data() {
        QTest::addColumn<SelectorAction>("action");
        QTest::addColumn<int>("selected");
        QTest::newRow("a wheel notch passing over it") << SelectorAction::WheelUnfocused << 0;
        // A focused wheel notch moves the selection to entry 1, which counts as a pick.
        QTest::newRow("a wheel notch while it has the focus") << SelectorAction::WheelFocused << 1;
        QTest::newRow("a letter with the list closed") << SelectorAction::LetterClosed << 0;
        QTest::newRow("a letter in the open list") << SelectorAction::LetterInOpenList << 0;
        // Enter commits the row that U moved to, entry 2, the only name that starts with that
        // letter.
        QTest::newRow("a letter in the open list, then Enter")
            << SelectorAction::LetterThenEnter << 2;
    }
    void theSelectorSwitchesOnlyOnAnExplicitPick() {
        QFETCH(SelectorAction, action);
        QFETCH(int, selected);
        // Names that cannot open, so that a pick shows in the port's log and a box.
        PanelFixture panel({"ttyA-rqt7100-test", "ttyB-rqt7100-test", "usbC-rqt7100-test"});
        panel.stopTimers();
        TFormMain& w = panel.window();
        // Shown and active, so that focus and key events reach the widgets as they would for a
        // user.
        w.show();
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        PortSelector* selector = w.ComboBoxSerial;
        // The tab widget takes the focus first, so the selector starts without it; every action
        // except the unfocused wheel then gives it the focus.
        w.PageControlDemo->setFocus();
        if (action != SelectorAction::WheelUnfocused) selector->setFocus();
        // This count already includes the start-up open of entry 0.
        const auto opensBefore = openLog(panel.port()).size();
        switch (action) {
            case SelectorAction::WheelUnfocused:
            case SelectorAction::WheelFocused:
                turnWheel(selector, -1);
                break;
            case SelectorAction::LetterClosed:
                QTest::keyClick(selector, Qt::Key_U);
                break;
            case SelectorAction::LetterInOpenList:
            case SelectorAction::LetterThenEnter:
                QTest::keyClick(selector, Qt::Key_Space);  // opens the list
                QTRY_VERIFY(selector->isPoppedUp());
                // U moves the list's current row to 2 but leaves the selector's index alone until
                // Enter.
                QTest::keyClick(selector->view(), Qt::Key_U);
                QCOMPARE(selector->view()->currentIndex().row(), 2);
                if (action == SelectorAction::LetterThenEnter)
                    QTest::keyClick(selector->view(), Qt::Key_Return);
                break;
        }
        QCOMPARE(selector->currentIndex(), selected);
        // Any index other than 0 is a pick, and since no name can open, each pick adds one open to
        // the log and one box: for LetterThenEnter, the index is 2, the log grows by 1 and one box
        // appears.
        const bool picked = selected != 0;
        QCOMPARE(openLog(panel.port()).size(), opensBefore + (picked ? 1u : 0u));
        QCOMPARE(panel.boxes().size(), picked ? 1u : 0u);
        // A wheel notch passing over the selector must not take the focus from the tabs.
        if (action == SelectorAction::WheelUnfocused) QVERIFY(!selector->hasFocus());
        // Closes any list that an open-list row left up.
        selector->hidePopup();
    }

    // A port that another program holds is opened again by every check, silently,
    // until it opens or the user picks another.
    void aHeldPortIsOpenedAgainOnceItIsLetGo_data() {
        QTest::addColumn<bool>("atStartUp");
        QTest::addColumn<bool>("pickAnother");
        QTest::newRow("picked while held") << false << false;
        QTest::newRow("the first port, held at start-up") << true << false;
        QTest::newRow("picked while held, then another picked") << false << true;
    }
    void aHeldPortIsOpenedAgainOnceItIsLetGo() {
        QFETCH(bool, atStartUp);
        QFETCH(bool, pickAnother);
        ScriptedBoard board;
        // The lock is taken before the fixture exists, so a start-up open of the board finds it
        // held; the QVERIFY ensures that the test really holds the device.
        HeldDevice other(board.devicePath());
        QVERIFY(other.holds());
        if (!atStartUp) other.release();  // held only from the pick on
        // At start-up the board comes first and is opened by the fixture; otherwise it comes
        // second and is reached only by the pick.
        PanelFixture panel(atStartUp ? std::vector<std::string>{board.devicePath(), kMissingPort}
                                     : std::vector<std::string>{kMissingPort, board.devicePath()});
        panel.stopTimers();
        TFormMain& w = panel.window();
        // A second holder taken after start-up; in the start-up case it is dropped at once,
        // leaving only other to hold the device.
        HeldDevice later(board.devicePath());
        if (!atStartUp) {
            QVERIFY(later.holds());
            pick(w, 1);
            QCOMPARE(panel.boxes().size(), 1u);
            // Picking the held device shows EBUSY.
            QCOMPARE(panel.boxes()[0].text, boxTextFor(EBUSY));
        } else {
            later.release();
        }
        // Counts only opens of the board's path, so opens of the missing port in the log do not
        // interfere.
        const auto opens = [&] {
            const auto& log = openLog(panel.port());
            return std::count(log.begin(), log.end(), "open " + board.devicePath());
        };
        const auto opensBefore = opens();
        w.TimerCheckTimer();
        w.TimerCheckTimer();
        QVERIFY(showsDisconnected(w));
        // Each check tries the held port once, silently: two checks mean two more opens and no new
        // box.
        QCOMPARE(opens(), opensBefore + 2);  // one try a check
        // The index chosen is always the missing port's, so the new pick fails with one ENOENT box
        // and the board is no longer retried.
        if (pickAnother) pick(w, atStartUp ? 1 : 0);
        other.release();
        later.release();
        w.TimerCheckTimer();
        QCOMPARE(showsConnected(w), !pickAnother);
        // After both holders let go, one more check opens the board a third time and lights the
        // lamp, unless another port was picked; in that case the board's count stays at two.
        QCOMPARE(opens(), opensBefore + (pickAnother ? 2 : 3));
        // Boxes come from the EBUSY pick when the port was not held at start-up, plus one for the
        // other pick; for picked while held, then another picked, that is 1 + 1 = 2.
        QCOMPARE(panel.boxes().size(), (atStartUp ? 0u : 1u) + (pickAnother ? 1u : 0u));
    }

    void aFailedListingIsShownAndStopsTheStartUp() {
        ScriptedBoard board;
        // failListing makes the listing fail with EACCES: one box, one entry left unselected, and
        // start-up stops before opening any port.
        PanelFixture panel({board.devicePath()}, [](ListedPort& p) { p.failListing = true; });
        TFormMain& w = panel.window();
        QCOMPARE(panel.boxes().size(), 1u);
        QCOMPARE(panel.boxes()[0].text, boxTextFor(EACCES));
        QCOMPARE(w.ComboBoxSerial->count(), 1);
        QCOMPARE(w.ComboBoxSerial->currentIndex(), -1);
        QVERIFY(openLog(panel.port()).empty());
    }

    void aFailedCloseAtTheEndIsShown() {
        ScriptedBoard board;
        PanelFixture panel({board.devicePath()}, [](ListedPort& p) { p.failClose = true; });
        // Closing the fixture closes the port, and a failed close raises one box with EIO's text.
        panel.close();
        QCOMPARE(panel.boxes().size(), 1u);
        QCOMPARE(panel.boxes()[0].text, boxTextFor(EIO));
    }

    void theDigitalExchangeRunsOnlyOnPageThreeWithTheLinkUp() {
        ScriptedBoard board;
        PanelFixture panel({board.devicePath()});
        panel.stopTimers();
        TFormMain& w = panel.window();
        // On each of the four pages a check sends its one command; only the inputs-and-outputs
        // page adds the exchange's two.
        for (int page = 0; page < 4; ++page) {
            w.PageControlDemo->setCurrentIndex(page);
            board.clearFrames();
            w.TimerCheckTimer();
            const auto expected = page == TFormMain::kPageInputsOutputs
                                      ? std::vector<std::uint8_t>{0x00, 0x40, 0x41}
                                      : std::vector<std::uint8_t>{0x00};
            QCOMPARE(board.commands(), expected);
        }
        // With the board silent, the check finds the link down and skips the exchange, even on the
        // inputs-and-outputs page left current by the loop.
        board.setSilent(true);
        board.clearFrames();
        w.TimerCheckTimer();
        QCOMPARE(board.commands(), std::vector<std::uint8_t>{0x00});
    }
};

QTEST_MAIN(PortSelectionTest)
#include "PortSelectionTest.moc"
