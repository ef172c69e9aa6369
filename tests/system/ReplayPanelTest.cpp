// The panel against a virtual kit that replays a recording: the chart shows
// the recorded readings, in order, and again from the first after the last.
#include <QTabWidget>
#include <QtTest>

#include "PanelFixture.h"
#include "SensorChart.h"
#include "VirtualKit.h"

class ReplayPanelTest : public QObject {
    Q_OBJECT
  private slots:
    void theChartShowsTheRecordedReadings() {
        const std::vector<ReplayRow> rows = {
            {100, 200, 300, 1, 500, 600, 700, 0},
            {101, 201, 301, 0, 501, 601, 701, 1},
            {1023, 0, 5, 1, 6, 7, 8, 1},
        };
        VirtualKit kit(PtyPeer::Pacing{}, rows);
        PanelFixture panel({kit.devicePath()});
        panel.stopTimers();
        TFormMain& w = panel.window();
        w.PageControlDemo->setCurrentIndex(TFormMain::kPageSensors);
        constexpr std::size_t kPolls = 7;
        for (std::size_t k = 0; k < kPolls; ++k) w.UpdateSensorChart();
        const SensorHistory& record = w.ChartSensores->sensorHistory();
        QCOMPARE(record.rows(), kPolls);
        for (std::size_t k = 0; k < kPolls; ++k)
            for (int c = 0; c < kSensorChannels; ++c)
                QCOMPARE(record.history(c).at(k), rows[k % rows.size()][c]);
    }
};

QTEST_MAIN(ReplayPanelTest)
#include "ReplayPanelTest.moc"
