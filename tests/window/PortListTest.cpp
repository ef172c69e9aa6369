// The port selector follows the machine's ports: listed again when the user
// opens it and once a second from the connection check, without a pick of its
// own but for the first port to appear when none was there. The names are made
// up, so that no test touches a real device.
#include <QAbstractItemView>
#include <QInputDialog>
#include <QTextDocument>
#include <QtTest>
#include <functional>

#include "PanelFixture.h"
#include "PortEntries.h"
#include "PortSelector.h"

namespace {

using Names = std::vector<std::string>;

// Lists again the way the user or the timer makes it happen.
enum class Trigger { DropDown, Timer };

// Each trigger makes the selector list again. The drop-down does it by opening and closing the
// popup. The timer path calls the connection check kChecksPerListing times by hand, so that one
// listing falls among those checks. The tests stop the fixture's timers, so these calls are the
// only checks that run.
void listAgain(TFormMain& w, Trigger trigger) {
    if (trigger == Trigger::DropDown) {
        w.ComboBoxSerial->showPopup();
        w.ComboBoxSerial->hidePopup();
    } else {
        for (int i = 0; i < TFormMain::kChecksPerListing; ++i) w.TimerCheckTimer();
    }
}

// An entry's tooltip as it is drawn: what the user reads, markup and all.
QString shownToolTip(const PortSelector& selector, int entry) {
    // The tooltip is parsed as rich text and read back as plain text. Any markup in it therefore
    // disappears as it would on screen, and any escaped text comes back as written. A device
    // string inserted unescaped would lose its tags and fail the comparisons below.
    QTextDocument shown;
    shown.setHtml(selector.itemData(entry, Qt::ToolTipRole).toString());
    return shown.toPlainText();
}

}  // namespace

// Names and Trigger are used as test data columns, so QTest::addColumn and QFETCH need them
// registered as metatypes.
Q_DECLARE_METATYPE(Names)
Q_DECLARE_METATYPE(Trigger)

class PortListTest : public QObject {
    Q_OBJECT
  private slots:
    // Each row is added twice, once per trigger. The trigger is not a column: the test reads it
    // back from the end of the data tag.
    void followsThePortsPluggedInAndOut_data() {
        QTest::addColumn<Names>("atStart");
        QTest::addColumn<int>("pick");  // -1 keeps what start-up selected
        QTest::addColumn<Names>("later");
        QTest::addColumn<bool>("listingFails");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<QString>("selected");
        // The virtual kit's name is passed to the fixture as an extra entry, and every expected
        // list ends with it.
        const QString kv = "Kit virtual";
        struct Row {
            const char* name;
            Names atStart;
            int pick;
            Names later;
            bool fails;
            QStringList expected;
            QString selected;
        };
        // In the third row, pick 1 selects usb0, which the later listing drops; the expected list
        // keeps it between s0 and usb1. In the fourth, a duplicate and the virtual kit's own name
        // are each listed once. In the sixth, index 1 is the virtual kit itself. In the last, the
        // failed listing leaves acm0 out and the old list stands.
        const Row rows[] = {
            {"a port appears",
             {"/dev/rqt7100-test-usb0"},
             -1,
             {"/dev/rqt7100-test-usb0", "/dev/rqt7100-test-acm0"},
             false,
             {"/dev/rqt7100-test-usb0", "/dev/rqt7100-test-acm0", kv},
             "/dev/rqt7100-test-usb0"},
            {"a port goes away",
             {"/dev/rqt7100-test-usb0", "/dev/rqt7100-test-acm0"},
             -1,
             {"/dev/rqt7100-test-usb0"},
             false,
             {"/dev/rqt7100-test-usb0", kv},
             "/dev/rqt7100-test-usb0"},
            {"the selected port goes away and stays where it was",
             {"/dev/rqt7100-test-s0", "/dev/rqt7100-test-usb0", "/dev/rqt7100-test-usb1"},
             1,
             {"/dev/rqt7100-test-s0", "/dev/rqt7100-test-usb1"},
             false,
             {"/dev/rqt7100-test-s0", "/dev/rqt7100-test-usb0", "/dev/rqt7100-test-usb1", kv},
             "/dev/rqt7100-test-usb0"},
            {"a name listed twice, and the virtual kit's name",
             {"/dev/rqt7100-test-usb0"},
             -1,
             {"/dev/rqt7100-test-usb0", "Kit virtual", "/dev/rqt7100-test-usb0",
              "/dev/rqt7100-test-acm0"},
             false,
             {"/dev/rqt7100-test-usb0", "/dev/rqt7100-test-acm0", kv},
             "/dev/rqt7100-test-usb0"},
            {"a port listed before the selected one",
             {"/dev/rqt7100-test-usb0"},
             -1,
             {"/dev/rqt7100-test-acm0", "/dev/rqt7100-test-usb0"},
             false,
             {"/dev/rqt7100-test-acm0", "/dev/rqt7100-test-usb0", kv},
             "/dev/rqt7100-test-usb0"},
            {"the virtual kit stays selected", {"/dev/rqt7100-test-usb0"}, 1, {}, false, {kv}, kv},
            {"the listing fails",
             {"/dev/rqt7100-test-usb0"},
             -1,
             {"/dev/rqt7100-test-usb0", "/dev/rqt7100-test-acm0"},
             true,
             {"/dev/rqt7100-test-usb0", kv},
             "/dev/rqt7100-test-usb0"},
        };
        for (const Row& r : rows)
            for (const Trigger t : {Trigger::DropDown, Trigger::Timer})
                QTest::addRow("%s, %s", r.name, t == Trigger::DropDown ? "drop-down" : "timer")
                    << r.atStart << r.pick << r.later << r.fails << r.expected << r.selected;
    }

    void followsThePortsPluggedInAndOut() {
        QFETCH(Names, atStart);
        QFETCH(int, pick);
        QFETCH(Names, later);
        QFETCH(bool, listingFails);
        QFETCH(QStringList, expected);
        QFETCH(QString, selected);
        // The tag ends in "timer" or "drop-down", as addRow built it above.
        const Trigger trigger =
            QString(QTest::currentDataTag()).endsWith("timer") ? Trigger::Timer : Trigger::DropDown;
        // stopTimers keeps the fixture's own timers from listing again between the steps the test
        // takes.
        PanelFixture panel(atStart, {}, {"Kit virtual"});
        panel.stopTimers();
        TFormMain& w = panel.window();
        // setCurrentIndex alone does not emit activated, which Qt sends only for the user's
        // choice, so the test emits it to act as a pick.
        if (pick >= 0) {  // the user's pick; these ports cannot open, which a box tells
            w.ComboBoxSerial->setCurrentIndex(pick);
            emit w.ComboBoxSerial->activated(pick);
        }
        // The counts are taken after the pick, so the open and the box the pick caused are left
        // out of the comparison at the end.
        const std::size_t boxes = panel.boxes().size();
        const auto opens = panel.port().log.size();
        // From here on, the fake listing reports the later names, or fails if listingFails is set.
        panel.port().names = later;
        panel.port().failListing = listingFails;
        listAgain(w, trigger);
        QCOMPARE(w.ComboBoxSerial->entries(), expected);
        QCOMPARE(w.ComboBoxSerial->currentText(), selected);
        // Listing again opens and closes nothing, and shows nothing.
        QCOMPARE(panel.port().log.size(), opens);
        QCOMPARE(panel.boxes().size(), boxes);
    }

    // Each entry shows its product and maker where known, the rest in its tooltip;
    // opening takes the path alone.
    void entriesSayWhatThePortIsAndOpenByPath() {
        // Three descriptions cover the cases. The adapter has every field, the board only a
        // product and a location, the maker only a manufacturer. The fourth name, s0, has no
        // description at all.
        PortDescription adapter;
        adapter.path = "/dev/rqt7100-test-usb0";
        adapter.product = "FT232R USB UART";
        adapter.manufacturer = "FTDI";
        adapter.serialNumber = "A50285BI";
        adapter.vendorId = "0403";
        adapter.productId = "6001";
        adapter.location = "1-1.4";
        adapter.interface = "00";
        adapter.byId = "/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A50285BI-if00-port0";
        adapter.driver = "ftdi_sio";
        PortDescription board;
        board.path = "/dev/rqt7100-test-acm0";
        board.product = "Arduino Uno";
        board.location = "1-2";
        PortDescription maker;
        maker.path = "/dev/rqt7100-test-usb1";
        maker.manufacturer = "Prolific";
        const Names names{adapter.path, board.path, maker.path, "/dev/rqt7100-test-s0"};
        // The setup function hands the listing its descriptions; names without one are shown by
        // their path alone.
        PanelFixture panel(names,
                           [&](ListedPort& port) {
                               port.described = {adapter, board, maker};
                           },
                           {"Kit virtual"});
        panel.stopTimers();
        TFormMain& w = panel.window();
        // An entry reads as path, dash, product and maker in brackets. It drops whichever of
        // product or maker is missing, and has no dash when both are.
        QCOMPARE(w.ComboBoxSerial->entries(),
                 (QStringList{"/dev/rqt7100-test-usb0 \u2014 FT232R USB UART (FTDI)",
                              "/dev/rqt7100-test-acm0 \u2014 Arduino Uno",
                              "/dev/rqt7100-test-usb1 \u2014 Prolific", "/dev/rqt7100-test-s0",
                              "Kit virtual"}));
        // ports() holds what opening uses: the paths alone, with no description.
        QCOMPARE(w.ComboBoxSerial->ports(),
                 (QStringList{"/dev/rqt7100-test-usb0", "/dev/rqt7100-test-acm0",
                              "/dev/rqt7100-test-usb1", "/dev/rqt7100-test-s0", "Kit virtual"}));
        // Vendor and product ids are joined by a colon, and the interface follows the USB
        // position. Fields that are absent, as on the board, leave out their line.
        QCOMPARE(shownToolTip(*w.ComboBoxSerial, 0),
                 QString("Produto: FT232R USB UART\nFabricante: FTDI\nNúmero de série: A50285BI\n"
                         "Identificação USB: 0403:6001\nPosição USB: 1-1.4, interface 00\n"
                         "Nome persistente: "
                         "/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A50285BI-if00-port0\n"
                         "Driver: ftdi_sio"));
        QCOMPARE(shownToolTip(*w.ComboBoxSerial, 1),
                 QString("Produto: Arduino Uno\nPosição USB: 1-2"));
        QVERIFY(w.ComboBoxSerial->itemData(3, Qt::ToolTipRole).isNull());
        // At start-up only the first port is opened.
        QCOMPARE(panel.port().log, (std::vector<std::string>{"open /dev/rqt7100-test-usb0"}));
        w.ComboBoxSerial->setCurrentIndex(1);
        emit w.ComboBoxSerial->activated(1);
        QCOMPARE(panel.port().log.back(), "open /dev/rqt7100-test-acm0");

        // The picked port goes away: its entry keeps its text where it was.
        panel.port().names = {adapter.path};
        listAgain(w, Trigger::Timer);
        QCOMPARE(w.ComboBoxSerial->entries(),
                 (QStringList{"/dev/rqt7100-test-usb0 \u2014 FT232R USB UART (FTDI)",
                              "/dev/rqt7100-test-acm0 \u2014 Arduino Uno", "Kit virtual"}));
        QCOMPARE(w.ComboBoxSerial->currentPort(), QString("/dev/rqt7100-test-acm0"));
    }

    // A device's strings are its maker's: whatever they hold shows as written.
    void deviceStringsShowAsPlainText_data() {
        QTest::addColumn<QString>("product");
        QTest::addColumn<QString>("maker");
        QTest::addColumn<QString>("serial");
        QTest::newRow("a heading") << "<h1>Placa</h1>"
                                   << "ACME"
                                   << "";
        QTest::newRow("an image of the machine's")
            << "UART"
            << "<img src=\"/usr/share/pixmaps/debian-logo.png\">"
            << "";
        QTest::newRow("a line break and an entity") << "UART"
                                                    << ""
                                                    << "A&amp;B<br>C";
        QTest::newRow("a table around all") << "<table><tr><td>x"
                                            << "y</td></tr>"
                                            << "</table>";
    }
    void deviceStringsShowAsPlainText() {
        QFETCH(QString, product);
        QFETCH(QString, maker);
        QFETCH(QString, serial);
        PortDescription port;
        port.path = "/dev/rqt7100-test-usb0";
        port.product = product.toStdString();
        port.manufacturer = maker.toStdString();
        port.serialNumber = serial.toStdString();
        PanelFixture panel({port.path}, [&](ListedPort& listed) { listed.described = {port}; });
        panel.stopTimers();
        // The expected tooltip is the raw strings. A line appears for the maker or serial only
        // when that field is non-empty, matching the way absent fields are left out above.
        QStringList lines{"Produto: " + product};
        if (!maker.isEmpty()) lines << "Fabricante: " + maker;
        if (!serial.isEmpty()) lines << "Número de série: " + serial;
        QCOMPARE(shownToolTip(*panel.window().ComboBoxSerial, 0), lines.join('\n'));
    }

    // "Outra porta…" ends the open list, never the closed one: chosen by a click or
    // by Enter, it asks for a path, opens it as a pick would and keeps it listed.
    void anotherPortIsAskedForAndKeptListed_data() {
        QTest::addColumn<bool>("byMouse");
        QTest::addColumn<QString>("typed");  // empty: the user cancels
        QTest::addColumn<QStringList>("expected");
        const QString usb = "/dev/rqt7100-test-usb0", kv = "Kit virtual";
        const QString pts = "/dev/rqt7100-test-pts7";
        for (const bool mouse : {true, false}) {
            const char* how = mouse ? "click" : "Enter";
            QTest::addRow("%s, a new path", how) << mouse << pts << QStringList{usb, pts, kv};
            QTest::addRow("%s, cancelled", how) << mouse << QString() << QStringList{usb, kv};
            // Typing a path already listed leaves the entries as they were, with no second copy.
            QTest::addRow("%s, a listed path", how) << mouse << usb << QStringList{usb, kv};
        }
    }
    void anotherPortIsAskedForAndKeptListed() {
        QFETCH(bool, byMouse);
        QFETCH(QString, typed);
        QFETCH(QStringList, expected);
        PanelFixture panel({"/dev/rqt7100-test-usb0"}, {}, {"Kit virtual"});
        panel.stopTimers();
        TFormMain& w = panel.window();
        // The window must be shown and exposed so the popup is real and can take a click.
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        const auto opens = panel.port().log.size();
        PortSelector* selector = w.ComboBoxSerial;
        selector->showPopup();
        QAbstractItemView* list = selector->view();
        QTRY_VERIFY(list->isVisible());
        const int last = list->model()->rowCount() - 1;
        // "Outra porta…" is a row of the open list only; the expected entries never contain it.
        QCOMPARE(list->model()->index(last, 0).data().toString(), QString("Outra porta…"));
        // The box is answered once it is there, from its own event loop.
        bool asked = false;
        // The input dialog runs its own modal loop and blocks the click or key press that opens
        // it. This timer, polling every 10 ms, answers the dialog from inside that loop. The
        // dialog's offered text is compared only after the dialog is answered, so a failed
        // comparison still leaves no modal dialog blocking the test.
        QTimer answer;
        answer.setInterval(10);
        connect(&answer, &QTimer::timeout, [&] {
            auto* dialog = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
            if (!dialog) return;
            answer.stop();
            asked = true;
            const QString offered = dialog->textValue();
            if (typed.isEmpty()) {
                dialog->reject();
            } else {
                dialog->setTextValue(typed);
                dialog->accept();
            }
            QCOMPARE(offered, QString("/dev/"));
        });
        answer.start();
        if (byMouse) {
            const QRect row = list->visualRect(list->model()->index(last, 0));
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row.center());
        } else {
            // From the current row, Down is pressed once per row until the last row, "Outra
            // porta…", is current.
            for (int row = list->currentIndex().row(); row < last; ++row)
                QTest::keyClick(list, Qt::Key_Down);
            QTest::keyClick(list, Qt::Key_Return);
        }
        QTRY_VERIFY(asked);
        QTRY_VERIFY(!selector->isPoppedUp());
        QCOMPARE(selector->entries(), expected);
        // Cancelling opens nothing and leaves index 0, the start-up pick, selected.
        if (typed.isEmpty()) {  // nothing opened, the old pick stays
            QCOMPARE(panel.port().log.size(), opens);
            QCOMPARE(selector->currentIndex(), 0);
            return;
        }
        QCOMPARE(selector->currentPort(), typed);
        QCOMPARE(panel.port().log.back(), "open " + typed.toStdString());
        // Listed for the run: listing again keeps it, and start-up never takes it.
        listAgain(w, Trigger::Timer);
        listAgain(w, Trigger::DropDown);
        QCOMPARE(selector->entries(), expected);
        QCOMPARE(selector->currentPort(), typed);
        // And once the user has picked another port.
        selector->setCurrentIndex(0);
        emit selector->activated(0);
        listAgain(w, Trigger::Timer);
        QCOMPARE(selector->entries(), expected);
    }

    void theFirstPortToAppearIsTakenAsAtStartUp_data() {
        QTest::addColumn<Trigger>("trigger");
        QTest::newRow("drop-down") << Trigger::DropDown;
        QTest::newRow("timer") << Trigger::Timer;
    }

    void theFirstPortToAppearIsTakenAsAtStartUp() {
        QFETCH(Trigger, trigger);
        // With no ports at start, nothing is selected, so the index is -1.
        PanelFixture panel({}, {}, {"Kit virtual"});
        panel.stopTimers();
        TFormMain& w = panel.window();
        QCOMPARE(w.ComboBoxSerial->currentIndex(), -1);
        listAgain(w, trigger);  // nothing new: the virtual kit is never taken this way
        QCOMPARE(w.ComboBoxSerial->currentIndex(), -1);
        QVERIFY(panel.port().log.empty());

        // Two ports appear at once. The first listed is taken as at start-up, and only that one is
        // opened.
        panel.port().names = {"/dev/rqt7100-test-first", "/dev/rqt7100-test-acm9"};
        listAgain(w, trigger);
        QCOMPARE(w.ComboBoxSerial->entries(),
                 (QStringList{"/dev/rqt7100-test-first", "/dev/rqt7100-test-acm9", "Kit virtual"}));
        QCOMPARE(w.ComboBoxSerial->currentIndex(), 0);
        // Opened once, silently: the port does not exist, and the change handler,
        // which would show that in a box, did not run.
        QCOMPARE(panel.port().log, (std::vector<std::string>{"open /dev/rqt7100-test-first"}));
        QVERIFY(panel.boxes().empty());
        // A further listing with the same ports opens nothing more: the port is taken only while
        // none was selected.
        listAgain(w, trigger);
        QCOMPARE(panel.port().log.size(), 1u);
    }
};

// QTEST_MAIN supplies main. The moc include is needed because the Q_OBJECT class is declared in
// this .cpp file.
QTEST_MAIN(PortListTest)
#include "PortListTest.moc"
