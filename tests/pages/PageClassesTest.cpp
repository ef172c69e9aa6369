// The classes behind the window's pages, each on bare controls of its own and a
// kit talking to a scripted board on a pseudo-terminal: no window is made.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>
#include <array>
#include <memory>

#include "DigitalLines.h"
#include "LampPanel.h"
#include "LedShape.h"
#include "ListedPort.h"
#include "PortLink.h"
#include "PortSelector.h"
#include "ReadingsCsvParser.h"
#include "Robotica.h"
#include "RunDelay.h"
#include "SaveFileChooser.h"
#include "ScriptedBoard.h"
#include "SensorChart.h"
#include "SensorPage.h"
#include "ServoControls.h"
#include "ServoGroup.h"
#include "UpDown.h"

namespace {

// A poll that came back whole: false where the kit gave up on the board.
bool pollAnswered(SensorPage& page) {
    // Only EKitCommunication is turned into false, so that passesUnlessHeldUp sees a poll the kit
    // gave up on as a failed try rather than an ended test; any other exception still leaves the
    // poll.
    try {
        page.poll();
        return true;
    } catch (const EKitCommunication&) {
        return false;
    }
}

// A kit connected to a scripted board.
struct BoardKit {
    // The board is declared before the kit: members are built in order, so the board exists when
    // the constructor connects to its device path, and the kit is destroyed before the board it
    // talks to.
    ScriptedBoard board;
    TKit kit{makeTestSerialPort()};
    // Connect runs in the body, after both members are built; every test using BoardKit starts
    // with a connected kit.
    BoardKit() { kit.Connect(board.devicePath()); }
    // The accessor captures this, so it must not outlive this BoardKit, and a copied or moved
    // BoardKit would still hand out the old one's kit.
    std::function<TKit&()> access() {
        return [this]() -> TKit& { return kit; };
    }
};

// The lamps are children of parent, so Qt deletes them with it; the two arrays hold raw pointers
// that are only good while this Lamps lives.
struct Lamps {
    QWidget parent;
    DigitalLines::Lamps outputs{}, inputs{};
    Lamps() {
        for (int i = 0; i < DigitalLines::kLines; ++i) {
            outputs[i] = new LampPanel(QString::number(i), &parent);
            // Only output lamps get these names, which toggleOutput matches against its sender:
            // "PanelSaidaDigitalILed5" ends at mask 0x20, while any other name, or no sender, ends
            // at 0x01, the same as lamp 0.
            outputs[i]->setObjectName(QString("PanelSaidaDigitalILed%1").arg(i));
            inputs[i] = new LampPanel(QString::number(i), &parent);
        }
    }
};

// One layout per servo, handed to the ServoGroup of the same index.
const ServoGroupLayout kLayouts[ServoControls::kServos] = {
    {"I", 0, 80, 241},   {"II", 248, 80, 241}, {"III", 496, 80, 233},
    {"IV", 0, 192, 241}, {"V", 248, 192, 241}, {"VI", 496, 192, 233},
};

// The sensor page's controls, bare.
struct SensorControls {
    // parent comes first because the members below are built with &parent as their Qt parent, and
    // members are initialised in declaration order.
    QWidget parent;
    SensorChart* chart = new SensorChart(&parent);
    std::array<QCheckBox*, kSensorChannels> boxes{};
    QRadioButton* window = new QRadioButton(&parent);
    QRadioButton* continuous = new QRadioButton(&parent);
    UpDown* width = new UpDown(25, 2500, 25, 100, &parent);
    QLineEdit* widthText = new QLineEdit("100", &parent);
    QPushButton* pause = new QPushButton(&parent);
    QPushButton* exportButton = new QPushButton(&parent);
    QPushButton* recordButton = new QPushButton(&parent);
    QLabel* mark = new QLabel(&parent);
    SensorControls() {
        for (auto& box : boxes) box = new QCheckBox(&parent);
        // window is not handed to the page; checking it leaves continuous unchecked, since Qt
        // radio buttons sharing a parent are exclusive by default.
        window->setChecked(true);
        // A button that is not checkable ignores setChecked, so without this the recording
        // handlers would always see it off.
        recordButton->setCheckable(true);
    }
    // The order here must follow the fields of SensorPage::Controls; the record button and its
    // mark go in as a Recorder::Controls of their own.
    SensorPage::Controls controls() {
        return {chart,        boxes,     continuous,
                width,        widthText, pause,
                exportButton, &parent,   Recorder::Controls{recordButton, mark, &parent}};
    }
};

// The sensor page on its bare controls and a scripted board, recording from the
// start into a file of a folder of its own.
struct RecordingSensorPage {
    BoardKit k;
    SensorControls c;
    // The page is built from c and k, so both are declared before it; it is also destroyed before
    // them.
    SensorPage page{c.controls(), k.access()};
    QTemporaryDir folder;
    // path is built from folder, declared just above it, and lies inside the temporary folder,
    // which is removed with it.
    const QString path = folder.filePath("gravacao.csv");

    RecordingSensorPage() {
        // The chooser is global: it is replaced so that starting a recording picks path without
        // asking, and it is reset in the destructor so later tests do not inherit a lambda
        // pointing at this object.
        setSaveFileChooser([this](QWidget*, const SaveFileRequest&) { return path; });
        // No click is simulated: the button's state is set and the handler called directly, as
        // stopAndLoad does with the button off.
        c.recordButton->setChecked(true);
        page.recordClicked();
    }
    ~RecordingSensorPage() { setSaveFileChooser({}); }
    // Stops the recording and reads its file back.
    LoadedReadings stopAndLoad() {
        c.recordButton->setChecked(false);
        page.recordClicked();
        // Cleared right after stopping; the destructor clears it again, which does no harm.
        setSaveFileChooser({});
        return loadReadingsCsv(path);
    }
};

}  // namespace

class PageClassesTest : public QObject {
    Q_OBJECT
  private slots:
    // Qt runs the test below once for each row, fetching its columns with QFETCH.
    void digitalLinesToggleByTheSendersNameAndExchangeInputsThenOutputs_data() {
        QTest::addColumn<QString>("sender");
        QTest::addColumn<int>("mask");
        QTest::newRow("lamp 5") << "PanelSaidaDigitalILed5" << 0x20;
        QTest::newRow("lamp 0") << "PanelSaidaDigitalILed0" << 0x01;
        QTest::newRow("another control") << "ButtonSensoresPausar" << 0x01;
        QTest::newRow("no sender") << QString() << 0x01;
    }
    void digitalLinesToggleByTheSendersNameAndExchangeInputsThenOutputs() {
        QFETCH(QString, sender);
        QFETCH(int, mask);
        BoardKit k;
        // 0x81 has bits 0 and 7 set, so input lamps 0 and 7 are the lit ones checked at the end.
        k.board.setInputByte(0x81);
        Lamps lamps;
        DigitalLines lines(lamps.outputs, lamps.inputs, k.access());
        QObject named;
        named.setObjectName(sender);
        // Only the "no sender" row has a null QString, and it passes nullptr instead of the named
        // object.
        lines.toggleOutput(sender.isNull() ? nullptr : &named);
        QCOMPARE(int(lines.DigitalOutputs), mask);
        // Each lamp is lit exactly when its bit is in the mask, e.g. for 0x20 only lamp 5.
        for (int i = 0; i < DigitalLines::kLines; ++i)
            QCOMPARE(lamps.outputs[i]->isLit(), bool(mask & (1 << i)));

        // A board whose thread woke too late for the kit's wait is asked again.
        QVERIFY(passesUnlessHeldUp([&] {
            // Frames are cleared on each try, so only the last try's frames are counted, and a try
            // passes only with exactly two of them.
            k.board.clearFrames();
            lines.ExchangeDigitalIO();
            return lines.DigitalInputs == 0x81 && k.board.frames().size() == 2;
        }));
        const auto frames = k.board.frames();
        QCOMPARE(frames.size(), std::size_t{2});
        // The inputs are read (0x40) before the outputs are written (0x41), whose data is a 0 and
        // then the mask.
        QCOMPARE(int(frames[0].command), 0x40);
        QCOMPARE(int(frames[1].command), 0x41);
        QCOMPARE(frames[1].data, (std::vector<std::uint8_t>{0, std::uint8_t(mask)}));
        QCOMPARE(int(lines.DigitalInputs), 0x81);
        QVERIFY(lamps.inputs[0]->isLit() && lamps.inputs[7]->isLit() && !lamps.inputs[1]->isLit());
    }

    void aFailedInputReadKeepsTheLampsAndStillWritesTheOutputs() {
        BoardKit k;
        Lamps lamps;
        DigitalLines lines(lamps.outputs, lamps.inputs, k.access());
        k.board.setInputByte(0x04);
        QVERIFY(passesUnlessHeldUp([&] {
            lines.ExchangeDigitalIO();
            return lines.DigitalInputs == 0x04;
        }));
        // From here the board fails command 0x40, so the exchange below cannot read the inputs; it
        // is called once, not retried, since that failure is the case under test.
        k.board.setFailing({0x40});
        k.board.clearFrames();
        lines.ExchangeDigitalIO();
        QCOMPARE(int(lines.DigitalInputs), 0x04);
        QVERIFY(lamps.inputs[2]->isLit());
        // The write of the outputs is still the last command the board saw, after the failed read.
        QCOMPARE(k.board.commands().back(), std::uint8_t{0x41});
    }

    void servosSendOnlyWhileSwitchedOn() {
        BoardKit k;
        QWidget parent;
        ServoControls::Groups groups{};
        for (int n = 0; n < ServoControls::kServos; ++n)
            groups[n] = new ServoGroup(kLayouts[n], &parent);
        ServoControls servos(groups, k.access());
        k.board.clearFrames();
        groups[2]->position()->setValue(40);
        servos.positionChanged(2);
        // Servo 2 is still switched off, so moving it to 40 sends no frame.
        QVERIFY(k.board.frames().empty());  // off: a move sends nothing

        // What each handler sent; one whose acknowledge came too late for the kit,
        // from a board's thread woken late, is made again.
        std::vector<Frame> frames;
        // Runs a handler under passesUnlessHeldUp and keeps only the frames of the try that
        // succeeded; a handler that never succeeds adds nothing, which would show up as a short
        // count below.
        const auto sends = [&](const std::function<void()>& handler) {
            std::vector<Frame> sent;
            if (passesUnlessHeldUp([&] {
                    k.board.clearFrames();
                    try {
                        handler();
                    } catch (const EKitCommunication&) {
                        return false;
                    }
                    sent = k.board.frames();
                    return true;
                }))
                frames.insert(frames.end(), sent.begin(), sent.end());
        };
        groups[2]->toggle()->setChecked(true);
        sends([&] { servos.toggled(2); });
        sends([&] { servos.toClockwiseEnd(2); });
        sends([&] { servos.positionChanged(2); });
        groups[2]->toggle()->setChecked(false);
        sends([&] { servos.toggled(2); });
        // Four handlers make three frames: switching on sends servo 2 at 40, going to the
        // clockwise end sends 255, and switching off sends command 0x43 with the servo's index
        // alone.
        QCOMPARE(frames.size(), std::size_t{3});
        QCOMPARE(frames[0].data, (std::vector<std::uint8_t>{2, 40}));
        QCOMPARE(frames[1].data, (std::vector<std::uint8_t>{2, 255}));
        QCOMPARE(int(frames[2].command), 0x43);
        QCOMPARE(frames[2].data, (std::vector<std::uint8_t>{2}));
    }

    void sensorPollsAppendMoveTheAxisAndGoToTheRecording() {
        RecordingSensorPage r;
        // The mark shows while the recording started in RecordingSensorPage's constructor runs.
        QVERIFY(r.c.mark->isVisibleTo(&r.c.parent));

        // A poll the kit gave up on appends nothing and is made again where the
        // board's thread woke too late.
        r.k.board.setSensorReadings({1, 2, 3, 1, 5, 6, 7, 0});
        QVERIFY(passesUnlessHeldUp([&] { return pollAnswered(r.page); }));
        QCOMPARE(r.c.chart->bottomMinimum(), 0.0);
        QCOMPARE(r.c.chart->bottomMaximum(), 10.0);
        r.k.board.setSensorReadings({9, 8, 7});  // a short reply: three channels only
        QVERIFY(passesUnlessHeldUp([&] { return pollAnswered(r.page); }));
        // Channels 0 to 2 got a value from both polls, channel 3 only from the first, since the
        // second reply held three channels.
        QCOMPARE(r.c.chart->pointCount(0), std::size_t{2});
        QCOMPARE(r.c.chart->pointCount(3), std::size_t{1});
        // The mark counts the polls recorded: two here.
        QCOMPARE(r.c.mark->text(), QString::fromUtf8("\u25CF 2"));

        const LoadedReadings file = r.stopAndLoad();
        QCOMPARE(file.history.rows(), std::size_t{2});
        QCOMPARE(file.history.history(3).size(), std::size_t{1});
        QCOMPARE(file.history.history(3).at(0), 1);  // the reading, not its plotted value
        // Row 1 of channel 2 is 7, the third value of the reply {9, 8, 7}.
        QCOMPARE(file.history.history(2).at(1), 7);
    }

    // A reply too long for the chart ends its poll at the ninth value: the file
    // keeps the readings the chart took, so that the two never differ.
    void aPollEndedPartWayIsRecordedAsTheChartTookIt() {
        RecordingSensorPage r;
        r.k.board.setSensorReadings({1, 2, 3, 1, 5, 6, 7, 0});
        QVERIFY(passesUnlessHeldUp([&] { return pollAnswered(r.page); }));
        r.k.board.setSensorReadings({9, 8, 7, 0, 5, 4, 3, 1, 2, 1});
        // A reply of ten values makes the poll throw std::out_of_range at the ninth, which counts
        // as the answered case; a kit failure is tried again.
        QVERIFY(passesUnlessHeldUp([&] {
            try {
                r.page.poll();
            } catch (const std::out_of_range&) {
                return true;
            } catch (const EKitCommunication&) {
            }
            return false;
        }));
        // Channel 7, the eighth value, still took its point from the second poll before the ninth
        // value ended it.
        QCOMPARE(r.c.chart->pointCount(7), std::size_t{2});
        QCOMPARE(r.c.mark->text(), QString::fromUtf8("\u25CF 2"));

        const LoadedReadings file = r.stopAndLoad();
        QCOMPARE(file.history.rows(), std::size_t{2});
        QCOMPARE(file.history.history(0).at(1), 9);
        // The file's second row has the reply's first eight values: 9 for channel 0 and 1 for
        // channel 7.
        QCOMPARE(file.history.history(7).at(1), 1);
    }

    void theLinkTakesTheFirstPortAndShowsTheCheck() {
        ScriptedBoard board;
        // The port list holds only the scripted board's device, so it comes first in the selector.
        auto listed = std::make_unique<ListedPort>(std::vector<std::string>{board.devicePath()});
        TKit kit(std::move(listed));
        QWidget strip;
        auto* selector = new PortSelector(&strip);
        auto* lamp = new LedShape(&strip);
        auto* text = new QLabel(&strip);
        // The extra name is shown after the listed ports, as the comparison below expects.
        PortLink link({selector, lamp, text}, [&kit]() -> TKit& { return kit; }, {"Kit virtual"});
        link.start();
        QCOMPARE(selector->ports(),
                 (QStringList{QString::fromStdString(board.devicePath()), "Kit virtual"}));
        QCOMPARE(selector->currentIndex(), 0);
        // The connection is waited for rather than checked at once; the check is then made to pass
        // the same way.
        QVERIFY(passesUnlessHeldUp([&] { return kit.IsConnected(); }));
        QVERIFY(passesUnlessHeldUp([&] { return link.check(); }));
        QCOMPARE(text->text(), QString("Conectado"));
        // A silent board fails the very next check, and the text turns to "Desconectado".
        board.setSilent(true);
        QVERIFY(!link.check());
        QCOMPARE(text->text(), QString("Desconectado"));
    }
};

// QTEST_MAIN provides main; the moc include is needed because a Q_OBJECT class is defined in this
// file.
QTEST_MAIN(PageClassesTest)
#include "PageClassesTest.moc"
