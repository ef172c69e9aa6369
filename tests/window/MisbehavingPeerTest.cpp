// The window stays responsive whatever is on the kit's line: a heartbeat timer
// must keep turning while the sensor poll and the connection check talk to a
// device that streams text, junk or replies that never end, on the sensor page
// and on the inputs-and-outputs page with its readouts on, whose switch polls
// the sensors there too. And a kit that fails some polls (silent, cut short,
// with junk) and answers the others loses none of the readings it did give, on
// either page.
#include <QCheckBox>
#include <QElapsedTimer>
#include <QTabWidget>
#include <QtTest>
#include <atomic>

#include "ChannelReadout.h"
#include "MisbehavingLines.h"
#include "PanelFixture.h"
#include "PeerProtocol.h"
#include "ReadoutPanel.h"
#include "RunDelay.h"
#include "ScriptedBoard.h"
#include "SensorChart.h"

namespace {

// The window's thread, watched by a timer of its own while the window works:
// the longest time between two of its turns that the thread held itself, less
// the time it waited for a processor meanwhile, which a loaded machine adds.
class Heartbeat {
  public:
    Heartbeat() {
        timer_.setInterval(20);
        QObject::connect(&timer_, &QTimer::timeout, [this] { beat(); });
        clock_.start();
        timer_.start();
    }
    qint64 longestGap() {
        beat();
        return longest_;
    }

  private:
    void beat() {
        const qint64 now = clock_.elapsed();
        const auto delay = std::chrono::duration_cast<std::chrono::milliseconds>(threadRunDelay());
        longest_ = std::max(longest_, now - last_ - (delay - lastDelay_).count());
        last_ = now;
        lastDelay_ = delay;
    }
    QTimer timer_;
    QElapsedTimer clock_;
    qint64 last_ = 0, longest_ = 0;
    std::chrono::milliseconds lastDelay_ =
        std::chrono::duration_cast<std::chrono::milliseconds>(threadRunDelay());
};

// The page the polls run on: the sensor page, or the inputs and outputs with
// their readouts switched on.
void showPollingPage(TFormMain& w, bool inputsOutputs) {
    if (!inputsOutputs) {
        w.PageControlDemo->setCurrentIndex(TFormMain::kPageSensors);
        return;
    }
    w.PageControlDemo->setCurrentIndex(TFormMain::kPageInputsOutputs);
    w.CheckBoxEntradasSaidasLeituras->setChecked(true);
}

}  // namespace

class MisbehavingPeerTest : public QObject {
    Q_OBJECT
  private slots:
    void theEventLoopKeepsTurning_data() {
        QTest::addColumn<int>("row");
        QTest::addColumn<bool>("inputsOutputs");
        const auto lines = misbehavingLines();
        for (const bool inputsOutputs : {false, true})
            for (int i = 0; i < static_cast<int>(lines.size()); ++i)
                QTest::addRow("%s%s", lines[static_cast<std::size_t>(i)].name,
                              inputsOutputs ? ", inputs and outputs with the readouts" : "")
                    << i << inputsOutputs;
    }

    void theEventLoopKeepsTurning() {
        QFETCH(int, row);
        QFETCH(bool, inputsOutputs);
        const auto line = misbehavingLines()[static_cast<std::size_t>(row)];
        StreamingPeer peer(line.script, line.bytesPerSecond, line.waitForRequest);
        PanelFixture panel({peer.devicePath()});
        TFormMain& w = panel.window();
        showPollingPage(w, inputsOutputs);
        QStringList before;
        for (ReadoutPanel* row : {w.PanelSensoresLeituras, w.PanelEntradasSaidasLeituras})
            for (int c = 0; c < kSensorChannels; ++c) before << row->readout(c)->value();

        Heartbeat heartbeat;
        QTest::qWait(3000);
        const qint64 longestGap = heartbeat.longestGap();

        qInfo("longest gap between heartbeats: %lld ms", longestGap);
        QVERIFY2(longestGap <= 1100, qPrintable(QString("event loop held %1 ms").arg(longestGap)));
        QCOMPARE(w.ChartSensores->pointCount(0), 0u);
        // Nothing the line gave passes for a reading on either row of readouts.
        QStringList after;
        for (ReadoutPanel* row : {w.PanelSensoresLeituras, w.PanelEntradasSaidasLeituras})
            for (int c = 0; c < kSensorChannels; ++c) after << row->readout(c)->value();
        QCOMPARE(after, before);
    }

    void everyReadingGivenIsKept_data() {
        QTest::addColumn<bool>("inputsOutputs");
        QTest::newRow("sensor page") << false;
        QTest::newRow("inputs and outputs with the readouts") << true;
    }

    // The kit cycles through its ways of answering a poll: whole, not at all,
    // cut short, with junk. Each reading it gave whole carries its number on
    // channel 0; the chart holds every one of them, in order and nothing else,
    // and the page's readouts show them.
    void everyReadingGivenIsKept() {
        QFETCH(bool, inputsOutputs);
        std::atomic<int> given{0};
        ScriptedBoard board;
        std::atomic<int> poll{0};
        board.setAnswer([&](const Frame& f) -> std::vector<std::uint8_t> {
            if (f.command == 0x40) return {0x00, peer::kAcknowledge};
            if (f.command != 0x11) return {peer::kAcknowledge};
            const int way = poll++ % 4;
            const int number = given + 1;
            auto reply = peer::sensorReply(peer::sensorData(std::vector<std::uint16_t>{
                static_cast<std::uint16_t>(number), 7, 7, 7, 7, 7, 7, 7}));
            switch (way) {
                case 0:
                    ++given;
                    return reply;
                case 1:
                    return {};
                case 2:
                    reply.resize(5);
                    return reply;
                default:
                    return {0x41, 0x42, 0x43, 0x44, 0x45};
            }
        });
        PanelFixture panel({board.devicePath()});
        TFormMain& w = panel.window();
        showPollingPage(w, inputsOutputs);

        Heartbeat heartbeat;
        SensorChart* chart = w.ChartSensores;
        QVERIFY(QTest::qWaitFor([&] { return chart->pointCount(0) >= 8; }, 30000));
        const qint64 longestGap = heartbeat.longestGap();
        QVERIFY2(longestGap <= 1100, qPrintable(QString("event loop held %1 ms").arg(longestGap)));

        // Every reading given, in order: the polls run on this thread, none is on its way now.
        const SampleHistory& numbers = chart->history(0);
        const auto kept = static_cast<int>(numbers.size());
        for (int i = 0; i < kept; ++i) QCOMPARE(numbers.at(static_cast<std::size_t>(i)), i + 1);
        for (int c = 1; c < kSensorChannels; ++c) QCOMPARE(chart->pointCount(c), numbers.size());
        QCOMPARE(kept, given.load());
        ReadoutPanel* row = inputsOutputs ? w.PanelEntradasSaidasLeituras : w.PanelSensoresLeituras;
        QCOMPARE(row->readout(1)->value(), "7");
    }
};

QTEST_MAIN(MisbehavingPeerTest)
#include "MisbehavingPeerTest.moc"
