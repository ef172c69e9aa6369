// One sensor poll plus one repaint of the panel's chart, for long histories, in
// window and continuous mode; beside it QCustomPlot fed every point, the same
// size, pens and hints, as the baseline.
#include <benchmark/benchmark.h>
#include <qcustomplot.h>

#include <QApplication>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>

#include "InstantKit.h"
#include "ListedPort.h"
#include "Main.h"
#include "SensorChart.h"

namespace {

constexpr int kWindowWidth = 100;  // the window mode's width at start

std::int32_t sample(std::size_t i, int channel) {
    return static_cast<std::int32_t>((i * (7 + channel) + channel * 97) % 1024);
}

void BM_PanelPollAndRepaint(benchmark::State& state) {
    const auto points = static_cast<std::size_t>(state.range(0));
    const bool continuous = state.range(1) != 0;
    InstantKit peer;
    // No port of the machine's is listed, so the panel opens none at start-up.
    TFormMain window([] {
        return std::make_unique<TKit>(std::make_unique<ListedPort>(std::vector<std::string>{}));
    });
    window.TimerCheck->stop();
    window.TimerSensores->stop();
    window.PageControlDemo->setCurrentIndex(TFormMain::kPageSensors);
    if (continuous) window.RadioButtonSensorContinuo->setChecked(true);
    window.show();
    QApplication::processEvents();
    window.ComboBoxSerial->addItem(QString::fromStdString(peer.peer.devicePath()));
    window.ComboBoxSerial->setCurrentIndex(0);
    window.ComboBoxSerialChange();
    SensorChart& chart = *window.ChartSensores;
    for (std::size_t i = 0; i < points; ++i)
        for (int c = 0; c < SensorChart::kSeriesCount; ++c) chart.appendValue(c, sample(i, c));
    window.UpdateSensorChart();
    chart.replot(QCustomPlot::rpImmediateRefresh);
    for (auto _ : state) {
        window.UpdateSensorChart();
        chart.replot(QCustomPlot::rpImmediateRefresh);
    }
    std::size_t bytes = 0;
    for (int c = 0; c < SensorChart::kSeriesCount; ++c) bytes += chart.history(c).bytesUsed();
    state.counters["bytes_per_point"] =
        static_cast<double>(bytes) / static_cast<double>(SensorChart::kSeriesCount * (points + 1));
    state.counters["plot_width"] = chart.axisRect()->width();
}

void BM_QCustomPlotEveryPoint(benchmark::State& state) {
    const auto points = static_cast<std::size_t>(state.range(0));
    const bool continuous = state.range(1) != 0;
    InstantKit peer;
    TKit kit;
    kit.Connect(peer.peer.devicePath());
    QCustomPlot plot;
    plot.resize(616, 332);
    plot.setPlottingHint(QCP::phFastPolylines, true);
    plot.yAxis->setRange(0, 1023);
    for (int c = 0; c < SensorChart::kSeriesCount; ++c) {
        plot.addGraph()->setPen(QPen(SensorChart::seriesColor(c), SensorChart::kLineWidth));
        for (std::size_t i = 0; i < points; ++i)
            plot.graph(c)->addData(static_cast<double>(i), sample(i, c));
    }
    plot.show();
    QApplication::processEvents();
    DynIntegerArray values;
    for (auto _ : state) {
        kit.ReadSensors(values);
        for (int c = 0; c < SensorChart::kSeriesCount; ++c)
            plot.graph(c)->addData(plot.graph(c)->dataCount(), values[c]);
        const double m = plot.graph(0)->dataCount() - 1;
        if (continuous)
            plot.xAxis->setRange(0, m * 1.1);
        else
            plot.xAxis->setRange(std::max(0.0, m - kWindowWidth), m + 10);
        plot.replot(QCustomPlot::rpImmediateRefresh);
    }
    state.counters["bytes_per_point"] = static_cast<double>(sizeof(QCPGraphData));
}

void histories(benchmark::internal::Benchmark* b) {
    for (long points : {1000L, 100000L, 1000000L})
        for (long continuous : {0L, 1L}) b->Args({points, continuous});
    b->ArgNames({"points", "continuous"})->Unit(benchmark::kMillisecond)->UseRealTime();
}

}  // namespace

BENCHMARK(BM_QCustomPlotEveryPoint)->Apply(histories);
BENCHMARK(BM_PanelPollAndRepaint)->Apply(histories);

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
