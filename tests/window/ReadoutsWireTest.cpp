// What the wire carries with the readouts' switch of the inputs-and-outputs
// page: off, exactly what it carried before (the check's ping, then the input
// read and the output write on this page, every 250 ms, and no sensor read);
// on, also a sensor read every 50 ms on this page. The timers are driven by
// hand, a tick at a time, as they fall due over half a second.
#include <QCheckBox>
#include <QLabel>
#include <QTabWidget>
#include <QtTest>

#include "ChannelReadout.h"
#include "PanelFixture.h"
#include "ReadoutPanel.h"
#include "ScriptedBoard.h"
#include "SensorChart.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

const Bytes kPing{0xF0, 0x00};
const Bytes kReadInputs{0xF0, 0x40, 0x00};
const Bytes kWriteOutputs{0xF0, 0x41, 0x00, 0x00};
const Bytes kReadSensors{0xF0, 0x11};

constexpr int kTicksPerCheck = 250 / 50;

struct WirePanel {
    ScriptedBoard board;
    PanelFixture fixture{{board.devicePath()}};
    TFormMain& w = fixture.window();

    WirePanel() {
        fixture.stopTimers();
        w.resize(1000, 600);
        w.show();
        board.setSensorReadings({101, 102, 103, 1, 105, 106, 107, 0});
        board.clearFrames();
    }
    // Half a second of ticks, each timer's as it falls due: ten of the sensor
    // timer and, with every fifth of them, one of the connection check. Each
    // tick's frames are one entry. An exchange that a busy machine's board
    // thread answered too late (the check found the link down, or a read sent
    // appended nothing) makes the run not count: late is set.
    std::vector<std::vector<Bytes>> halfASecond() {
        std::vector<std::vector<Bytes>> ticks;
        for (int tick = 1; tick <= 2 * kTicksPerCheck; ++tick) {
            const std::size_t points = w.ChartSensores->pointCount(0);
            w.TimerSensoresTimer();
            ticks.push_back(sent());
            const bool read = !ticks.back().empty() && ticks.back().front() == kReadSensors;
            if (read && w.ChartSensores->pointCount(0) == points) late = true;
            if (tick % kTicksPerCheck == 0) {
                w.TimerCheckTimer();
                ticks.push_back(sent());
                if (w.LabelConnected->text() != "Conectado") late = true;
            }
        }
        return ticks;
    }
    bool late = false;
    std::vector<Bytes> sent() {
        std::vector<Bytes> out;
        for (const auto& f : board.frames()) out.push_back(wireBytes(f));
        board.clearFrames();
        return out;
    }
};

// The ticks of half a second: each sensor tick polls or sends nothing; each
// check sends the ping, then on the inputs-and-outputs page the exchange.
std::vector<std::vector<Bytes>> expectedTicks(bool sensorReads, bool exchange) {
    const std::vector<Bytes> sensorTick =
        sensorReads ? std::vector<Bytes>{kReadSensors} : std::vector<Bytes>{};
    const std::vector<Bytes> checkTick = exchange
                                             ? std::vector<Bytes>{kPing, kReadInputs, kWriteOutputs}
                                             : std::vector<Bytes>{kPing};
    std::vector<std::vector<Bytes>> ticks;
    for (int tick = 1; tick <= 2 * kTicksPerCheck; ++tick) {
        ticks.push_back(sensorTick);
        if (tick % kTicksPerCheck == 0) ticks.push_back(checkTick);
    }
    return ticks;
}

}  // namespace

using Ticks = std::vector<std::vector<Bytes>>;
Q_DECLARE_METATYPE(Ticks)

class ReadoutsWireTest : public QObject {
    Q_OBJECT
  private slots:
    void eachTickCarriesWhatItShould_data() {
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("switching");
        QTest::addColumn<Ticks>("ticks");
        const int io = TFormMain::kPageInputsOutputs;
        QTest::newRow("inputs and outputs, switch off (at start)")
            << io << "" << expectedTicks(false, true);
        QTest::newRow("inputs and outputs, switch on") << io << "on" << expectedTicks(true, true);
        QTest::newRow("inputs and outputs, switch on, then off")
            << io << "on off" << expectedTicks(false, true);
        QTest::newRow("sensors, switch off")
            << TFormMain::kPageSensors << "" << expectedTicks(true, false);
        QTest::newRow("sensors, switch on")
            << TFormMain::kPageSensors << "on" << expectedTicks(true, false);
        QTest::newRow("introduction, switch on: polls only where it shows")
            << TFormMain::kPageIntroduction << "on" << expectedTicks(false, false);
        QTest::newRow("kit, switch off")
            << TFormMain::kPageKit << "" << expectedTicks(false, false);
    }
    void eachTickCarriesWhatItShould() {
        QFETCH(int, page);
        QFETCH(QString, switching);
        QFETCH(Ticks, ticks);
        // A run that a late reply spoiled is run again, on a new window.
        constexpr int kAttempts = 3;
        for (int attempt = 1; attempt <= kAttempts; ++attempt) {
            WirePanel p;
            QVERIFY(!p.w.CheckBoxEntradasSaidasLeituras->isChecked());
            p.w.PageControlDemo->setCurrentIndex(TFormMain::kPageInputsOutputs);
            for (const QString& click : switching.split(' ', Qt::SkipEmptyParts)) {
                QTest::mouseClick(p.w.CheckBoxEntradasSaidasLeituras, Qt::LeftButton);
                QCOMPARE(p.w.CheckBoxEntradasSaidasLeituras->isChecked(), click == "on");
            }
            p.w.PageControlDemo->setCurrentIndex(page);
            QVERIFY(p.sent().empty());  // neither the switch nor the page sends anything
            const Ticks sent = p.halfASecond();
            if (p.late && attempt < kAttempts) continue;
            QCOMPARE(sent, ticks);
            return;
        }
    }

    // The bytes as they went out, every one, with the switch off and on.
    void theSwitchOffLeavesTheBytesAsTheyWere() {
        const Bytes check{0xF0, 0x00, 0xF0, 0x40, 0x00, 0xF0, 0x41, 0x00, 0x00};
        Bytes today = check;
        today.insert(today.end(), check.begin(), check.end());
        constexpr int kAttempts = 3;  // as above, for a late reply
        for (int attempt = 1; attempt <= kAttempts; ++attempt) {
            WirePanel p;
            p.w.PageControlDemo->setCurrentIndex(TFormMain::kPageInputsOutputs);
            bool late = false;
            for (int tick = 1; tick <= 2 * kTicksPerCheck; ++tick) {
                p.w.TimerSensoresTimer();
                if (tick % kTicksPerCheck != 0) continue;
                p.w.TimerCheckTimer();
                late = late || p.w.LabelConnected->text() != "Conectado";
            }
            if (late && attempt < kAttempts) continue;
            QCOMPARE(p.board.bytes(), today);
            return;
        }
    }

    // Polled on the inputs-and-outputs page, the row there shows the readings.
    void theRowOnTheInputsOutputsPageFollowsThePolls() {
        WirePanel p;
        p.w.PageControlDemo->setCurrentIndex(TFormMain::kPageInputsOutputs);
        QVERIFY(!p.w.PanelEntradasSaidasLeituras->isVisible());
        p.w.CheckBoxEntradasSaidasLeituras->click();
        QVERIFY(p.w.PanelEntradasSaidasLeituras->isVisible());
        p.halfASecond();
        const std::vector<QString> expected{"101", "102", "103", "1", "105", "106", "107", "0"};
        for (int c = 0; c < kSensorChannels; ++c)
            QCOMPARE(p.w.PanelEntradasSaidasLeituras->readout(c)->value(), expected[c]);
        QVERIFY(p.w.ChartSensores->pointCount(0) > 0);
        p.w.CheckBoxEntradasSaidasLeituras->click();
        QVERIFY(!p.w.PanelEntradasSaidasLeituras->isVisible());
    }
};

QTEST_MAIN(ReadoutsWireTest)
#include "ReadoutsWireTest.moc"
