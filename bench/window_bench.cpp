// The real window with its own timers against the virtual kit at its real pace,
// on the sensor page in continuous mode, with histories pre-filled to several
// lengths: the polls it keeps up a second (its timer asks for 20) and the CPU
// time of the window's thread per poll, against the shortest history. Beside it,
// the share of that time spent drawing the chart (between the plot's
// beforeReplot and afterReplot), the replots a poll, and the thread's context
// switches a poll, which tell a dearer drawing from a thread woken more often
// or run on cold caches; the thread's time split into its own code and the
// kernel's; and the machine's pace at the time (fixed work that does not depend
// on the panel, in the same thread, before and after each run), which tells a
// slower machine from a dearer program. The window's thread and the virtual
// kit's run on one processor (OneProcessor.h).
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <QApplication>
#include <QEventLoop>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>

#include "ListedPort.h"
#include "MachinePace.h"
#include "Main.h"
#include "OneProcessor.h"
#include "RatioReporter.h"
#include "SensorChart.h"
#include "ShapeSource.h"
#include "VirtualKit.h"
#include "WindowBenchmarks.h"

namespace {

constexpr int kWarmUpMs = 1000;
constexpr int kMeasureMs = 4000;

struct ThreadUsage {
    long switches;
    double userSeconds, systemSeconds;
};

ThreadUsage threadUsage() {
    rusage usage{};
    getrusage(RUSAGE_THREAD, &usage);
    const auto seconds = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6;
    };
    return {usage.ru_nvcsw + usage.ru_nivcsw, seconds(usage.ru_utime), seconds(usage.ru_stime)};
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
        const auto values = source.nextReadings();
        for (int c = 0; c < kSensorChannels; ++c) chart.appendReading(c, values[c]);
    }
    window.RadioButtonSensorContinuo->setChecked(true);
    window.PageControlDemo->setCurrentIndex(TFormMain::kPageSensors);
    // The CPU time of the chart's drawing, replot by replot.
    double replotStarted = 0, replotCpu = 0;
    long replots = 0;
    QObject::connect(&chart, &QCustomPlot::beforeReplot,
                     [&] { replotStarted = MachinePace::threadCpuSeconds(); });
    QObject::connect(&chart, &QCustomPlot::afterReplot, [&] {
        replotCpu += MachinePace::threadCpuSeconds() - replotStarted;
        ++replots;
    });
    window.show();
    runEventLoop(kWarmUpMs);
    MachinePace pace;
    for (auto _ : state) {
        const double computeBefore = pace.computeMs(), syscallBefore = pace.syscallUs();
        const std::size_t before = chart.pointCount(0);
        const double cpuBefore = MachinePace::threadCpuSeconds();
        const ThreadUsage usageBefore = threadUsage();
        replotCpu = 0;
        replots = 0;
        runEventLoop(kMeasureMs);
        const double polls = static_cast<double>(chart.pointCount(0) - before);
        const double cpu = MachinePace::threadCpuSeconds() - cpuBefore;
        const ThreadUsage usage = threadUsage();
        const auto perPoll = [polls](double total) { return polls > 0 ? total / polls : 0; };
        state.counters["polls_per_second"] = polls / (kMeasureMs / 1000.0);
        state.counters["cpu_ms_per_poll"] = perPoll(cpu * 1000.0);
        state.counters["replot_ms_per_poll"] = perPoll(replotCpu * 1000.0);
        state.counters["replots_per_poll"] = perPoll(static_cast<double>(replots));
        state.counters["switches_per_poll"] =
            perPoll(static_cast<double>(usage.switches - usageBefore.switches));
        state.counters["user_ms_per_poll"] =
            perPoll((usage.userSeconds - usageBefore.userSeconds) * 1000.0);
        state.counters["kernel_ms_per_poll"] =
            perPoll((usage.systemSeconds - usageBefore.systemSeconds) * 1000.0);
        state.counters["pace_compute_ms"] = (computeBefore + pace.computeMs()) / 2;
        state.counters["pace_syscall_us"] = (syscallBefore + pace.syscallUs()) / 2;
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
    keepToOneProcessor();  // the virtual kit's thread too, started later
    return runWindowBenchmarks(argc, argv, {registerLengths, "cpu_ms_per_poll", ""});
}
