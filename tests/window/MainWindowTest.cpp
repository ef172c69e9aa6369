// Start-up, the status strip, port selection, the error box and the page gate.
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QtTest>
#include <algorithm>

#include "BevelPanel.h"
#include "ErrorBox.h"
#include "LedShape.h"
#include "NamedColors.h"
#include "PanelFixture.h"
#include "ScreenFit.h"
#include "ScriptedBoard.h"
#include "SensorChart.h"
#include "ServoGroup.h"
#include "UpDown.h"
#include "UserEvents.h"

namespace {

// A path that no device has, so opening it fails; the pick test below expects the failure to be
// reported as ENOENT.
constexpr const char* kMissingPort = "/dev/rqt7100-no-such-port";
// Two check intervals plus 400 ms of slack for the event loop. With the 250 ms interval that
// opensAsLaidOut expects, this is 2 × 250 + 400 = 900 ms, so a change of the link must show within
// two checks.
constexpr int kTwoChecksMs = 2 * TFormMain::kCheckIntervalMs + 400;

// Only all three signs together count as connected: the label's text, the lime LED and the green
// text colour. A half-updated strip matches neither this helper nor showsDisconnected.
bool showsConnected(TFormMain& w) {
    return w.LabelConnected->text() == "Conectado" && w.ShapeLED->fill() == clLime &&
           w.LabelConnected->palette().color(QPalette::WindowText) == clGreen;
}

// The disconnected lamp is the darker clGreen, not off, and the text turns red; the text colour is
// read from the label's own palette.
bool showsDisconnected(TFormMain& w) {
    return w.LabelConnected->text() == "Desconectado" && w.ShapeLED->fill() == clGreen &&
           w.LabelConnected->palette().color(QPalette::WindowText) == clRed;
}

// The user picks entry index in the port selector.
void pick(TFormMain& w, int index) {
    // setCurrentIndex emits only currentIndexChanged, never activated, so activated is emitted by
    // hand to play the user's explicit pick.
    w.ComboBoxSerial->setCurrentIndex(index);
    emit w.ComboBoxSerial->activated(index);
}

// Returned by value, so a count taken now is not changed by later opens. Entries read "open
// <path>" or "close", in call order.
std::vector<std::string> openLog(const ListedPort& port) {
    return port.log;
}

// What the error box shows for a failed system call.
QString boxTextFor(int errnum) {
    // The number and strerror's text, followed by the full stop that errorBoxText adds because the
    // text ends in a letter.
    return QString("Communication error %1: %2.").arg(errnum).arg(strerror(errnum));
}

// Another program holding a device, as a second open with an exclusive lock holds it.
class HeldDevice {
  public:
    // O_NOCTTY keeps the test from taking the device as its controlling terminal.
    explicit HeldDevice(const std::string& path) : fd_(::open(path.c_str(), O_RDWR | O_NOCTTY)) {
        // LOCK_NB makes a lock already held elsewhere fail at once rather than wait. On that
        // failure the descriptor is closed, so holds() reports false.
        if (fd_ >= 0 && ::flock(fd_, LOCK_EX | LOCK_NB) != 0) release();
    }
    // Scope end drops the descriptor, and with it the lock.
    ~HeldDevice() { release(); }
    // True only when both the open and the exclusive lock succeeded.
    bool holds() const { return fd_ >= 0; }
    // Can be called more than once: after the first call fd_ is -1 and nothing more is closed.
    // Closing the descriptor frees the flock for the panel's next open.
    void release() {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
    }

  private:
    int fd_;
};

// How the user works the port selector.
enum class SelectorAction {
    // The wheel turned over the selector while another widget has the focus.
    WheelUnfocused,
    WheelFocused,
    LetterClosed,
    // The list is opened with Space and a letter moves its highlight, but nothing confirms it.
    LetterInOpenList,
    LetterThenEnter
};

// The controls a page shows the user, pictures aside: the pictures are drawn at
// their own size and cut at the page's edges.
QList<QWidget*> controlsOf(QWidget* page) {
    // findChildren searches the whole subtree, so controls inside group boxes and panels are
    // included.
    QList<QWidget*> controls;
    for (QWidget* w : page->findChildren<QWidget*>()) {
        // QLabel is not among these types, so pictures and captions may be cut. inherits() matches
        // LampPanel by its class name through the meta-object, without including its header.
        const bool control = qobject_cast<QAbstractButton*>(w) ||
                             qobject_cast<QAbstractSlider*>(w) || qobject_cast<QLineEdit*>(w) ||
                             qobject_cast<QComboBox*>(w) || qobject_cast<QGroupBox*>(w) ||
                             qobject_cast<UpDown*>(w) || qobject_cast<QPlainTextEdit*>(w) ||
                             qobject_cast<SensorChart*>(w) || w->inherits("LampPanel");
        // isVisible() is false for anything under a hidden parent, so only what the user can
        // actually see is checked.
        if (control && w->isVisible()) controls << w;
    }
    return controls;
}

// Where a widget lies in another that holds it.
QRect rectIn(const QWidget* w, const QWidget* holder) {
    // mapTo requires holder to be an ancestor of w. The result is w's own rectangle in holder's
    // coordinates.
    return QRect(w->mapTo(holder, QPoint(0, 0)), w->size());
}

}  // namespace

// QTest::addColumn and QFETCH can only carry SelectorAction once it is registered here as a
// metatype.
Q_DECLARE_METATYPE(SelectorAction)

class MainWindowTest : public QObject {
    Q_OBJECT
  private slots:
    void opensAsLaidOut() {
        // An empty port list: nothing is listed or opened, so only the layout and the timers are
        // under test.
        PanelFixture panel({});
        TFormMain& w = panel.window();
        QCOMPARE(w.windowTitle(), QString("Programa de Demontração para o Kit Vortana RQT7100"));
        // 740 × 396 is the 33-pixel strip above the page control.
        QCOMPARE(w.size(), QSize(740, 396));
        QCOMPARE(w.PanelTop->height(), 33);
        QCOMPARE(w.PageControlDemo->count(), 4);
        const QStringList tabs{"Mecatrônica e Robótica", "RQT7100", "Sensores",
                               "Entradas e Saídas"};
        for (int i = 0; i < 4; ++i) QCOMPARE(w.PageControlDemo->tabText(i), tabs[i]);
        QCOMPARE(w.PageControlDemo->currentIndex(), 0);
        QVERIFY(showsDisconnected(w));
        // The intro picture fills the page's full width; the kit photo on the second page is
        // narrower.
        QCOMPARE(w.ImageIntro->pixmap().size(), QSize(740, 332));
        QCOMPARE(w.ImageIntroducao->pixmap().size(), QSize(490, 332));
        QVERIFY(w.TimerCheck->isActive());
        QVERIFY(w.TimerSensores->isActive());
        // TimerCheck drives the connection lamp; TimerSensores, at 50 ms, runs five times as
        // often.
        QCOMPARE(w.TimerCheck->interval(), 250);
        QCOMPARE(w.TimerSensores->interval(), 50);
    }

    // The window opens inside the screen's free room, centred. Where it fits it keeps
    // its laid-out size and pages; on a small or scaled screen it shrinks to the room
    // and the pages that do not fit scroll, so every control can still be reached.
    void opensInsideTheScreenCentred_data() {
        // available is the screen's free room in desktop coordinates, so a non-zero origin shows a
        // panel or a second screen.
        QTest::addColumn<QRect>("available");
        QTest::addColumn<bool>("fits");
        QTest::addRow("large screen") << QRect(0, 0, 1920, 1040) << true;
        QTest::addRow("1024x600, panel at the top") << QRect(0, 24, 1024, 576) << true;
        QTest::addRow("second screen") << QRect(1920, 0, 1280, 1024) << true;
        // 640 × 346 is narrower than 740 and lower than 396, so both directions must shrink.
        QTest::addRow("1280x720 at 2x") << QRect(0, 0, 640, 346) << false;
        QTest::addRow("narrow only") << QRect(0, 0, 600, 900) << false;
        QTest::addRow("low only") << QRect(0, 0, 1280, 300) << false;
    }
    void opensInsideTheScreenCentred() {
        QFETCH(QRect, available);
        QFETCH(bool, fits);
        PanelFixture panel({});
        TFormMain& w = panel.window();
        // Stands for the window manager's frame. The window's client size plus these margins must
        // fit the room.
        const QMargins frame(2, 20, 2, 2);
        // The room is passed in directly, so the result does not depend on the screen the test
        // runs on.
        fitToScreen(&w, w.PageControlDemo, frame, available);
        const QRect outer = QRect(w.pos(), w.size().grownBy(frame));
        QVERIFY2(available.contains(outer), qPrintable(QString("%1,%2 %3x%4")
                                                           .arg(outer.x())
                                                           .arg(outer.y())
                                                           .arg(outer.width())
                                                           .arg(outer.height())));
        // A tolerance of one pixel allows for halving an odd leftover. For example, 1920 − 744 =
        // 1176 leaves 588 on each side, but an odd remainder cannot split evenly.
        QVERIFY(qAbs(outer.center().x() - available.center().x()) <= 1);
        QVERIFY(qAbs(outer.center().y() - available.center().y()) <= 1);
        const QList<QWidget*> pages{w.TabSheetIntroducao, w.TabSheetWZN6300, w.TabSheetSensores,
                                    w.TabSheetEntradasSaidas};
        // Where the window fits, the pages are not wrapped: each tab is still the page itself.
        if (fits) {
            QCOMPARE(w.size(), QSize(740, 396));
            for (int i = 0; i < 4; ++i) QCOMPARE(w.PageControlDemo->widget(i), pages[i]);
            return;
        }
        // The window is shown so that the layouts and the scroll areas settle before sizes are
        // read.
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QCOMPARE(w.PageControlDemo->count(), 4);
        QCOMPARE(w.PageControlDemo->currentIndex(), 0);
        QVERIFY(w.findChildren<QScrollArea*>().size() > 0);
        for (int i = 0; i < 4; ++i) {
            w.PageControlDemo->setCurrentIndex(i);
            QWidget* tab = w.PageControlDemo->currentWidget();
            // On a small room a page may sit inside a QScrollArea. Either form is accepted as long
            // as it holds the right page.
            auto* area = qobject_cast<QScrollArea*>(tab);
            QVERIFY(tab == pages[i] || (area && area->widget() == pages[i]));
            // The page is never squeezed below what shows its controls whole:
            // what the room lacks, its scroll bars reach.
            const QSize needed = pages[i]->minimumSizeHint();
            QVERIFY2(pages[i]->width() >= needed.width() && pages[i]->height() >= needed.height(),
                     qPrintable(pages[i]->objectName() + " is squeezed"));
            // The scroll bar is required only when the page is taller than what its area shows.
            // QTRY waits because the bar's visibility follows the layout pass.
            if (area && pages[i]->height() > area->viewport()->height())
                QTRY_VERIFY(area->verticalScrollBar()->isVisible());
        }
    }

    // Read along the middle row to stay clear of the corners. The outer columns give the raised
    // bevel (light left, dark right), and the next columns in give the lowered one (dark left,
    // light right).
    void stripHasARaisedOuterAndALoweredInnerBevel() {
        PanelFixture panel({});
        TFormMain& w = panel.window();
        w.show();
        const QImage strip = w.PanelTop->grab().toImage();
        const QPalette& colors = w.PanelTop->palette();
        const int y = strip.height() / 2, right = strip.width() - 1;
        QCOMPARE(strip.pixel(0, y), colors.color(QPalette::Light).rgb());
        QCOMPARE(strip.pixel(right, y), colors.color(QPalette::Dark).rgb());
        QCOMPARE(strip.pixel(1, y), colors.color(QPalette::Dark).rgb());
        QCOMPARE(strip.pixel(right - 1, y), colors.color(QPalette::Light).rgb());
    }

    // The window is made active first, because key clicks reach a focused widget only in an active
    // window.
    void tabLeavesTheLegendText() {
        PanelFixture panel({});
        TFormMain& w = panel.window();
        w.show();
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        w.PageControlDemo->setCurrentIndex(TFormMain::kPageKit);
        const QString text = w.MemoLegenda->toPlainText();
        w.MemoLegenda->setFocus();
        // A plain text edit can take Tab as typed text. The unchanged text and the lost focus show
        // that Tab moved the focus on instead.
        QTest::keyClick(w.MemoLegenda, Qt::Key_Tab);
        QVERIFY(!w.MemoLegenda->hasFocus());
        QCOMPARE(w.MemoLegenda->toPlainText(), text);
    }

    void resizingKeepsTheStripAndThePhotoWidth() {
        PanelFixture panel({});
        TFormMain& w = panel.window();
        w.show();
        w.PageControlDemo->setCurrentIndex(TFormMain::kPageKit);
        w.resize(1000, 600);
        // QTRY waits because the layout applies the resize only when events are processed.
        QTRY_COMPARE(w.PageControlDemo->width(), 1000);
        QCOMPARE(w.PanelTop->height(), 33);
        // The photo keeps its width while the window grows to 1000; only the legend beside it
        // widens past 243.
        QCOMPARE(w.ImageIntroducao->width(), 489);
        QVERIFY(w.MemoLegenda->width() > 243);
        QCOMPARE(w.ImageIntroducao->pixmap().size(), QSize(490, 332));
    }

    // With no ports the selector has no current entry (-1), and the check finds nothing to report.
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

    // A port that fails at start-up shows no box; only the user's own pick reports a failure.
    void startsQuietlyWithAPortThatCannotBeOpened() {
        PanelFixture panel({kMissingPort});
        TFormMain& w = panel.window();
        QCOMPARE(w.ComboBoxSerial->currentText(), QString(kMissingPort));
        w.TimerCheckTimer();
        QVERIFY(showsDisconnected(w));
        QVERIFY(panel.boxes().empty());
    }

    void followsTheKitWithoutAnyAction() {
        ScriptedBoard board;
        PanelFixture panel({board.devicePath()});
        TFormMain& w = panel.window();
        // Opening the port alone leaves the lamp off; only a check that gets an answer from the
        // kit turns it on.
        QVERIFY(showsDisconnected(w));  // opening the port does not change the lamp
        QTRY_VERIFY_WITH_TIMEOUT(showsConnected(w), kTwoChecksMs);
        // A silent board stops answering. Within two checks the lamp must go off, and then back on
        // once the board answers again.
        board.setSilent(true);
        QTRY_VERIFY_WITH_TIMEOUT(showsDisconnected(w), kTwoChecksMs);
        board.setSilent(false);
        QTRY_VERIFY_WITH_TIMEOUT(showsConnected(w), kTwoChecksMs);
    }

    void selectingTheFirstEntryOpensItOnce() {
        ScriptedBoard board;
        PanelFixture panel({board.devicePath(), kMissingPort});
        // The first entry is selected at start-up and opened exactly once, with no second open
        // from the selection signal.
        QCOMPARE(panel.window().ComboBoxSerial->currentIndex(), 0);
        QCOMPARE(openLog(panel.port()), std::vector<std::string>{"open " + board.devicePath()});
    }

    void pickingAPortThatCannotBeOpenedShowsTheFailure() {
        ScriptedBoard board;
        PanelFixture panel({board.devicePath(), kMissingPort});
        // The timers are stopped so that only the explicit TimerCheckTimer calls below run a
        // check.
        panel.stopTimers();
        TFormMain& w = panel.window();
        pick(w, 1);
        QCOMPARE(panel.boxes().size(), 1u);
        QCOMPARE(panel.boxes()[0].caption, ::applicationTitle());
        QCOMPARE(panel.boxes()[0].text, boxTextFor(ENOENT));
        // After a failed pick the selector still shows the port the user chose.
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
        // The old port is closed before the new one is opened, so at most one port is open at a
        // time.
        QCOMPARE(openLog(panel.port()),
                 (std::vector<std::string>{"open " + firstBoard.devicePath(), "close",
                                           "open " + secondBoard.devicePath()}));
        // The first board's frames are cleared, so any frame it receives after the switch would
        // show as a stray.
        firstBoard.clearFrames();
        w.TimerCheckTimer();
        QVERIFY(showsConnected(w));
        // One check sends a single command 0x00, and only to the board now selected.
        QCOMPARE(secondBoard.commands(), std::vector<std::uint8_t>{0x00});
        QVERIFY(firstBoard.frames().empty());
        QVERIFY(panel.boxes().empty());
    }

    // The selector switches the live link only on an explicit pick: the wheel over
    // it counts only while it has the focus, and a letter only moves in the open list.
    void theSelectorSwitchesOnlyOnAnExplicitPick_data() {
        QTest::addColumn<SelectorAction>("action");
        QTest::addColumn<int>("selected");
        // The expected index: 0 means the selection stayed on the first entry, and anything else
        // is a pick.
        QTest::newRow("a wheel notch passing over it") << SelectorAction::WheelUnfocused << 0;
        QTest::newRow("a wheel notch while it has the focus") << SelectorAction::WheelFocused << 1;
        QTest::newRow("a letter with the list closed") << SelectorAction::LetterClosed << 0;
        QTest::newRow("a letter in the open list") << SelectorAction::LetterInOpenList << 0;
        // Only usbC-rqt7100-test starts with U, so the letter moves the open list to row 2, and
        // Enter picks it.
        QTest::newRow("a letter in the open list, then Enter")
            << SelectorAction::LetterThenEnter << 2;
    }
    void theSelectorSwitchesOnlyOnAnExplicitPick() {
        QFETCH(SelectorAction, action);
        QFETCH(int, selected);
        // Names that cannot open, so that a pick shows in the port's log and a box.
        PanelFixture panel({"ttyA-rqt7100-test", "ttyB-rqt7100-test", "usbC-rqt7100-test"});
        // No check runs, so only the action under test can add an entry to the port's log.
        panel.stopTimers();
        TFormMain& w = panel.window();
        w.show();
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        PortSelector* selector = w.ComboBoxSerial;
        // The focus is put elsewhere first, so in the WheelUnfocused row the selector never holds
        // it.
        w.PageControlDemo->setFocus();
        if (action != SelectorAction::WheelUnfocused) selector->setFocus();
        const auto opensBefore = openLog(panel.port()).size();
        switch (action) {
            case SelectorAction::WheelUnfocused:
            case SelectorAction::WheelFocused:
                // One notch with a negative delta moves to the next entry, which is why the
                // focused row expects index 1.
                turnWheel(selector, -1);
                break;
            case SelectorAction::LetterClosed:
                QTest::keyClick(selector, Qt::Key_U);
                break;
            case SelectorAction::LetterInOpenList:
            case SelectorAction::LetterThenEnter:
                QTest::keyClick(selector, Qt::Key_Space);  // opens the list
                QTRY_VERIFY(selector->isPoppedUp());
                QTest::keyClick(selector->view(), Qt::Key_U);
                // The letter moves only the list's highlight; the selector's own index is still 0
                // until Enter.
                QCOMPARE(selector->view()->currentIndex().row(), 2);
                if (action == SelectorAction::LetterThenEnter)
                    QTest::keyClick(selector->view(), Qt::Key_Return);
                break;
        }
        QCOMPARE(selector->currentIndex(), selected);
        // Each pick opens one of these unopenable names, so it adds exactly one log entry and one
        // error box. No pick adds neither.
        const bool picked = selected != 0;
        QCOMPARE(openLog(panel.port()).size(), opensBefore + (picked ? 1u : 0u));
        QCOMPARE(panel.boxes().size(), picked ? 1u : 0u);
        if (action == SelectorAction::WheelUnfocused) QVERIFY(!selector->hasFocus());
        // The popup is closed so that it does not outlive this data row.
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
        HeldDevice other(board.devicePath());
        // Before the panel starts, the device is held with an exclusive lock by this first holder.
        QVERIFY(other.holds());
        // In the rows that pick the port later, the first holder lets go at once and the second
        // holder takes over just before the pick.
        if (!atStartUp) other.release();  // held only from the pick on
        // At start-up the board is the first entry, opened while held, which must fail quietly.
        // Otherwise kMissingPort comes first and the board is picked later.
        PanelFixture panel(atStartUp ? std::vector<std::string>{board.devicePath(), kMissingPort}
                                     : std::vector<std::string>{kMissingPort, board.devicePath()});
        panel.stopTimers();
        TFormMain& w = panel.window();
        // At start-up the first holder still has the lock, so this one fails and is released; in
        // the other rows it is the holder during the pick.
        HeldDevice later(board.devicePath());
        if (!atStartUp) {
            QVERIFY(later.holds());
            pick(w, 1);
            QCOMPARE(panel.boxes().size(), 1u);
            // The pick fails because the device is held, and that is reported as EBUSY.
            QCOMPARE(panel.boxes()[0].text, boxTextFor(EBUSY));
        } else {
            later.release();
        }
        // Only opens of the board's path are counted; opens of kMissingPort are ignored.
        const auto opens = [&] {
            const auto& log = openLog(panel.port());
            return std::count(log.begin(), log.end(), "open " + board.devicePath());
        };
        const auto opensBefore = opens();
        w.TimerCheckTimer();
        w.TimerCheckTimer();
        QVERIFY(showsDisconnected(w));
        // Each check tries the held port once: two checks, two more opens, still disconnected.
        QCOMPARE(opens(), opensBefore + 2);  // one try a check
        // This picks the entry that is not the board, which is kMissingPort at index 1 or 0, so
        // the checks stop retrying the board.
        if (pickAnother) pick(w, atStartUp ? 1 : 0);
        other.release();
        later.release();
        w.TimerCheckTimer();
        // Trace without another pick: the third check opens the freed board, giving 3 opens and
        // the lamp on. With another pick there is no third try: 2 opens and the lamp off.
        QCOMPARE(showsConnected(w), !pickAnother);
        QCOMPARE(opens(), opensBefore + (pickAnother ? 2 : 3));
        // One box comes from a pick made while the port was held, and one from picking
        // kMissingPort; start-up adds none.
        QCOMPARE(panel.boxes().size(), (atStartUp ? 0u : 1u) + (pickAnother ? 1u : 0u));
    }

    // However small the user makes the window, every control shows whole; larger,
    // the pages keep their content where their layout puts it.
    void everyControlShowsAndLargerPagesKeepTheirPlaces_data() {
        QTest::addColumn<int>("page");
        QTest::addColumn<QSize>("asked");
        for (int page = 0; page < 4; ++page) {
            // 200 × 150 is far below the laid-out 740 × 396, so the pages must scroll rather than
            // squeeze.
            QTest::addRow("page %d, shrunk", page) << page << QSize(200, 150);
            QTest::addRow("page %d, large", page) << page << QSize(1600, 1000);
        }
    }
    void everyControlShowsAndLargerPagesKeepTheirPlaces() {
        QFETCH(int, page);
        QFETCH(QSize, asked);
        PanelFixture panel({});
        TFormMain& w = panel.window();
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.PageControlDemo->setCurrentIndex(page);
        w.resize(asked);
        // The page control fills everything below the 33-pixel strip. QTRY waits for the resize to
        // be laid out.
        QTRY_COMPARE(w.PageControlDemo->size(), w.size() - QSize(0, 33));
        QWidget* shown = w.PageControlDemo->currentWidget();
        // Controls are checked both on the page shown and on the strip. On a scrolled page its
        // rect is the page's full size, so this checks that nothing is squeezed, not that
        // everything fits the viewport.
        for (QWidget* holder : {shown, static_cast<QWidget*>(w.PanelTop)})
            for (QWidget* c : controlsOf(holder))
                QVERIFY2(holder->rect().contains(rectIn(c, holder)),
                         qPrintable(c->objectName() + " is cut off"));
        QTabBar* tabs = w.PageControlDemo->tabBar();
        // Every tab must lie whole within the tab bar.
        for (int i = 0; i < tabs->count(); ++i) QVERIFY(tabs->rect().contains(tabs->tabRect(i)));
        // The placement checks below apply only from the laid-out width of 740 up; only the large
        // rows get that far.
        if (asked.width() < 740) return;
        const QRect area = shown->rect();
        switch (page) {
            case TFormMain::kPageIntroduction:  // the picture, centred at its own size
                // The picture keeps its 740 × 332 and is centred within the larger page, with one
                // pixel of tolerance.
                QCOMPARE(rectIn(w.ImageIntro, shown).size(), QSize(740, 332));
                QVERIFY(qAbs(rectIn(w.ImageIntro, shown).center().x() - area.center().x()) <= 1);
                QVERIFY(qAbs(rectIn(w.ImageIntro, shown).center().y() - area.center().y()) <= 1);
                break;
            case TFormMain::kPageKit:  // the photo keeps its width, the legend takes the rest
                QCOMPARE(w.ImageIntroducao->width(), 489);
                QCOMPARE(rectIn(w.MemoLegenda, shown).right(), area.right());
                break;
            case TFormMain::kPageSensors:  // the chart grows, the legend panel stays at the right
                QCOMPARE(rectIn(w.PanelSensoresLegenda, shown).right(), area.right());
                QCOMPARE(w.PanelSensoresLegenda->height(), area.height());
                // The chart takes all of the page's width but 116 columns, and the legend panel
                // sits flush with the right edge.
                QCOMPARE(w.ChartSensores->width(), area.width() - 116);
                break;
            case TFormMain::kPageInputsOutputs: {  // the groups, centred as a block, at the top
                // The groups share one parent, so that parent's centre is the block's centre.
                const QWidget* block = w.GroupBoxSaidaDigitalI->parentWidget();
                QVERIFY(qAbs(rectIn(block, shown).center().x() - area.center().x()) <= 1);
                QCOMPARE(rectIn(w.GroupBoxSaidaDigitalI, shown).top(), 8);
                // Inside its block the sixth servo group keeps its laid-out geometry, whatever the
                // page's size.
                QCOMPARE(w.GroupBoxServo[5]->geometry(), QRect(496, 192, 233, 97));
                break;
            }
        }
    }

    void aFailedListingIsShownAndStopsTheStartUp() {
        ScriptedBoard board;
        // The lambda adjusts the ListedPort before the window is built, so listing fails during
        // start-up.
        PanelFixture panel({board.devicePath()}, [](ListedPort& p) { p.failListing = true; });
        TFormMain& w = panel.window();
        QCOMPARE(panel.boxes().size(), 1u);
        QCOMPARE(panel.boxes()[0].text, boxTextFor(EACCES));
        // The entry is still listed, but no entry is selected and nothing is opened, so start-up
        // stopped after the error.
        QCOMPARE(w.ComboBoxSerial->count(), 1);
        QCOMPARE(w.ComboBoxSerial->currentIndex(), -1);
        QVERIFY(openLog(panel.port()).empty());
    }

    void aKitThatCannotBeMadeIsShownAndNothingPolls() {
        std::vector<QString> boxes;
        // Boxes are captured here directly, since there is no fixture. The handler is reset at the
        // end so that later tests do not write to this vector after it is gone.
        setErrorBox([&boxes](const QString&, const QString& text) { boxes.push_back(text); });
        {
            // The factory throws, so the window is built without a kit, and the exception's text
            // is shown with a full stop added.
            TFormMain w([]() -> std::unique_ptr<TKit> { throw std::runtime_error("no kit"); });
            QCOMPARE(boxes, std::vector<QString>{"no kit."});
            QVERIFY(!w.TimerCheck->isActive());
            QVERIFY(!w.TimerSensores->isActive());
            // Handlers that still run fail cleanly at their guards instead of crashing.
            QVERIFY_THROWS_EXCEPTION(std::logic_error, w.UpdateSensorChart());
            // Clicking, changing the page and running both timers for two intervals must neither
            // crash nor add a second box.
            w.GroupBoxServo[0]->toggle()->click();
            w.PageControlDemo->setCurrentIndex(TFormMain::kPageSensors);
            w.TimerCheck->start();
            w.TimerSensores->start();
            QTest::qWait(2 * TFormMain::kCheckIntervalMs);
            QVERIFY(showsDisconnected(w));
        }
        QCOMPARE(boxes.size(), 1u);
        setErrorBox({});
    }

    void aFailedCloseAtTheEndIsShown() {
        ScriptedBoard board;
        PanelFixture panel({board.devicePath()}, [](ListedPort& p) { p.failClose = true; });
        // Closing the fixture closes the port. The failed close is reported as EIO in one box.
        panel.close();
        QCOMPARE(panel.boxes().size(), 1u);
        QCOMPARE(panel.boxes()[0].text, boxTextFor(EIO));
    }

    void errorBoxText_data() {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("shown");
        // A full stop is appended only when the message's last character has a code above '.'. For
        // example, '!' and ')' lie below it and are left alone, while '/', digits and letters,
        // accented ones included, get one. An empty message stays empty.
        QTest::newRow("letter") << "Timeout"
                                << "Timeout.";
        QTest::newRow("full stop") << "Done."
                                   << "Done.";
        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("below the stop") << "Ready!"
                                        << "Ready!";
        QTest::newRow("closing bracket") << "(x)"
                                         << "(x)";
        QTest::newRow("slash, above the stop") << "a/"
                                               << "a/.";
        QTest::newRow("digit") << "Error 5"
                               << "Error 5.";
        QTest::newRow("accented letter") << "Operação"
                                         << "Operação.";
    }
    void errorBoxText() {
        QFETCH(QString, message);
        QFETCH(QString, shown);
        QCOMPARE(::errorBoxText(message), shown);
    }

    void titleFromPath_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("title");
        QTest::newRow("plain") << "/usr/bin/rqt7100-panel"
                               << "rqt7100-panel";
        // Only the last path part is kept, and ".exe" is dropped. DemoKIT becomes Demokit, while
        // rqt7100-panel keeps its case.
        QTest::newRow("mixed case with extension") << "/opt/kit/DemoKIT.exe"
                                                   << "Demokit";
        QTest::newRow("no folder") << "Painel"
                                   << "Painel";
    }
    void titleFromPath() {
        QFETCH(QString, path);
        QFETCH(QString, title);
        QCOMPARE(titleFromProgramPath(path), title);
    }

    void theDigitalExchangeRunsOnlyOnPageThreeWithTheLinkUp() {
        ScriptedBoard board;
        PanelFixture panel({board.devicePath()});
        panel.stopTimers();
        TFormMain& w = panel.window();
        for (int page = 0; page < 4; ++page) {
            w.PageControlDemo->setCurrentIndex(page);
            board.clearFrames();
            w.TimerCheckTimer();
            // Only on the inputs and outputs page does a check go on to send 0x40 and 0x41 after
            // 0x00. The loop leaves that last tab shown.
            const auto expected = page == TFormMain::kPageInputsOutputs
                                      ? std::vector<std::uint8_t>{0x00, 0x40, 0x41}
                                      : std::vector<std::uint8_t>{0x00};
            QCOMPARE(board.commands(), expected);
        }
        // With the board silent the link is down, so even on that page a check sends only 0x00.
        board.setSilent(true);
        board.clearFrames();
        w.TimerCheckTimer();
        QCOMPARE(board.commands(), std::vector<std::uint8_t>{0x00});
    }
};

// QTEST_MAIN creates a QApplication here, because these tests build and show widgets.
QTEST_MAIN(MainWindowTest)
#include "MainWindowTest.moc"
