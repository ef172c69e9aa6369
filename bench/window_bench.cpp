// The real window with its own timers against the virtual kit at its real pace,
// on the sensor page in continuous mode, with histories pre-filled to several
// lengths: the polls it keeps up a second (its timer asks for 20) and the CPU
// time of the window's thread per poll, against the shortest history.
#include <benchmark/benchmark.h>
#include <time.h>

#include <QApplication>
#include <QEventLoop>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>

#include "ListedPort.h"
#include "Main.h"
#include "RatioReporter.h"
#include "SensorChart.h"
#include "ShapeSource.h"
#include "VirtualKit.h"
#include "WindowBenchmarks.h"

namespace {

constexpr int kWarmUpMs = 1000;
constexpr int kMeasureMs = 4000;

double threadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

void runEventLoop(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

void BM_WindowAgainstVirtualKit(benchmark::State& state, long points) {
    VirtualKit kit;
    TFormMain window([&kit] {
        return std::make_unique<TKit>(
            std::make_unique<ListedPort>(std::vector<std::string>{kit.devicePath()}));
    });
    SensorChart& chart = *window.ChartSensores;
    ShapeSource source(Shape::VirtualKit);
    for (long i = 0; i < points; ++i) {
        const auto values = source.next();
        for (int c = 0; c < kSensorChannels; ++c) chart.appendValue(c, values[c]);
    }
    window.RadioButtonSensorContinuo->setChecked(true);
    window.PageControlDemo->setCurrentIndex(TFormMain::kPageSensors);
    window.show();
    runEventLoop(kWarmUpMs);
    for (auto _ : state) {
        const std::size_t before = chart.pointCount(0);
        const double cpuBefore = threadCpuSeconds();
        runEventLoop(kMeasureMs);
        const double polls = static_cast<double>(chart.pointCount(0) - before);
        const double cpu = threadCpuSeconds() - cpuBefore;
        state.counters["polls_per_second"] = polls / (kMeasureMs / 1000.0);
        state.counters["cpu_ms_per_poll"] = polls > 0 ? cpu * 1000.0 / polls : 0;
    }
}

void registerLengths() {
    for (const long points : {1000L, 12000L, 1000000L})
        benchmark::RegisterBenchmark(
            ("window/virtual kit/continuous/points:" + std::to_string(points)).c_str(),
            BM_WindowAgainstVirtualKit, points)
            ->Iterations(1)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
}

}  // namespace

int main(int argc, char** argv) {
    return runWindowBenchmarks(argc, argv, {registerLengths, "cpu_ms_per_poll", ""});
}
