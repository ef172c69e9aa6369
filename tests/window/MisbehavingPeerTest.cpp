// The window stays responsive whatever is on the kit's line: a heartbeat timer
// must keep turning while the sensor poll and the connection check talk to a
// device that streams text, junk or replies that never end.
#include <QElapsedTimer>
#include <QTabWidget>
#include <QtTest>

#include "MisbehavingLines.h"
#include "PanelFixture.h"
#include "SensorChart.h"

class MisbehavingPeerTest : public QObject {
    Q_OBJECT
  private slots:
    void theEventLoopKeepsTurning_data() {
        QTest::addColumn<int>("row");
        const auto lines = misbehavingLines();
        for (int i = 0; i < static_cast<int>(lines.size()); ++i)
            QTest::newRow(lines[static_cast<std::size_t>(i)].name) << i;
    }

    void theEventLoopKeepsTurning() {
        QFETCH(int, row);
        const auto line = misbehavingLines()[static_cast<std::size_t>(row)];
        StreamingPeer peer(line.script, line.bytesPerSecond, line.waitForRequest);
        PanelFixture panel({peer.devicePath()});
        TFormMain& w = panel.window();
        w.PageControlDemo->setCurrentIndex(TFormMain::kPageSensors);

        QElapsedTimer clock;
        qint64 last = 0, longestGap = 0;
        QTimer heartbeat;
        heartbeat.setInterval(20);
        connect(&heartbeat, &QTimer::timeout, [&] {
            longestGap = std::max(longestGap, clock.elapsed() - last);
            last = clock.elapsed();
        });
        clock.start();
        heartbeat.start();
        QTest::qWait(3000);
        longestGap = std::max(longestGap, clock.elapsed() - last);

        qInfo("longest gap between heartbeats: %lld ms", longestGap);
        QVERIFY2(longestGap <= 1100, qPrintable(QString("event loop held %1 ms").arg(longestGap)));
        QCOMPARE(w.ChartSensores->pointCount(0), 0u);
    }
};

QTEST_MAIN(MisbehavingPeerTest)
#include "MisbehavingPeerTest.moc"
