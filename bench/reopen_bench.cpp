// Opening a recording against writing the same polls with the export, both to
// and from a file in a temporary folder: the export of a chart's record, and
// the reading of that file back into a recording window, drawn once, as
// "Abrir gravação…" does it: read on its own thread while the event loop runs.
// A timer ticking every 10 ms in that loop measures the window's longest stall,
// the longest gap between two ticks, beside the same loop left idle for as
// long. The tables at the end give the opening's time over the export's
// ("seconds") and its longest stall over the idle loop's ("stall_ms"); from a
// million polls on, runs of their own give the opening's peak memory over the
// bytes of the history it makes ("memory_x").
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <fstream>
#include <map>
#include <memory>

#include "AtomicFile.h"
#include "OneAtATime.h"
#include "ReadingsCsv.h"
#include "ReadingsCsvParser.h"
#include "RecordingLoader.h"
#include "RecordingViewer.h"
#include "SensorChart.h"
#include "ShapeSource.h"
#include "WindowBenchmarks.h"

namespace {

constexpr long kLengths[] = {1000, 100000, 1000000, 10000000};
constexpr int kTickMs = 10;
constexpr qint64 kShortestIdleMs = 200;

// The file of that many polls of a shape, written once by the export.
class Written : public OneAtATime<Written> {
  public:
    Written(Shape shape, long polls) {
        ShapeSource source(shape);
        for (long k = 0; k < polls; ++k) {
            const auto values = source.nextReadings();
            for (int c = 0; c < kSensorChannels; ++c)
                record_.append(c, values[c], static_cast<std::uint64_t>(k) * 50);
        }
        write(path());
    }
    QString path() const { return folder_.filePath("leituras.csv"); }
    void write(const QString& to) const {
        writeAtomically(to, [this](QIODevice& out) { return writeReadingsCsv(out, record_); });
    }

  private:
    SensorHistory record_;
    QTemporaryDir folder_;
};

// The seconds of each iteration, as a counter beside the real time.
template <typename Body>
void timeEach(benchmark::State& state, Body&& body) {
    double seconds = 0;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        body();
        seconds += static_cast<double>(clock.nsecsElapsed()) / 1e9;
    }
    state.counters["seconds"] = benchmark::Counter(seconds, benchmark::Counter::kAvgIterations);
}

// The longest gap between the ticks of a 10 ms timer in the event loop, while
// it runs; the last gap ends when it is read.
class StallMeter {
  public:
    StallMeter() {
        clock_.start();
        timer_.callOnTimeout([this] { longest_ = std::max(longest_, clock_.restart()); });
        timer_.start(kTickMs);
    }
    qint64 longestMs() const { return std::max(longest_, clock_.elapsed()); }

  private:
    QTimer timer_;
    QElapsedTimer clock_;
    qint64 longest_ = 0;
};

// The process's peak resident memory since the last reset, in bytes; 0 where
// the system does not tell. The reset hands freed memory back first, so that
// what the opening takes shows as growth rather than as reuse.
std::size_t peakMemory() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.starts_with("VmHWM:")) return std::stoul(line.substr(6)) * 1024;
    return 0;
}
void resetPeakMemory() {
    ::malloc_trim(0);
    std::ofstream("/proc/self/clear_refs") << "5";
}

std::size_t historyBytes(const SensorHistory& record) {
    std::size_t bytes = record.times().bytesUsed();
    for (int c = 0; c < kSensorChannels; ++c) bytes += record.history(c).bytesUsed();
    return bytes;
}

// How long the last opening of each length took, for the idle loop beside it.
std::map<long, qint64>& openingMs() {
    static std::map<long, qint64> ms;
    return ms;
}

void exportFile(benchmark::State& state, Shape shape, long polls) {
    const Written& file = Written::of(shape, polls);
    QTemporaryDir folder;
    const QString path = folder.filePath("exportado.csv");
    timeEach(state, [&] { file.write(path); });
}

// Opens the file as "Abrir gravação…" does, in the event loop, and draws the
// window once; none when it did not open.
std::unique_ptr<RecordingViewer> openOnce(const QString& path) {
    QEventLoop loop;
    RecordingViewer* window = nullptr;
    QObject::connect(RecordingViewer::open(path, nullptr), &RecordingLoader::finished,
                     [&](RecordingViewer* opened) {
                         window = opened;
                         loop.quit();
                     });
    loop.exec();
    if (window) window->chart()->replot();
    return std::unique_ptr<RecordingViewer>(window);
}

void openFile(benchmark::State& state, Shape shape, long polls) {
    const Written& file = Written::of(shape, polls);
    qint64 longest = 0;
    timeEach(state, [&] {
        QElapsedTimer clock;
        clock.start();
        StallMeter meter;
        const auto window = openOnce(file.path());
        if (!window) state.SkipWithError("the recording did not open");
        QCoreApplication::processEvents();  // the first tick after the drawing
        longest = std::max(longest, meter.longestMs());
        openingMs()[polls] = clock.elapsed();
    });
    state.counters["stall_ms"] = static_cast<double>(longest);
}

// The opening's peak memory over the bytes the history keeps of the file's
// polls; apart from the timed runs, as handing memory back slows what follows.
void openingMemory(benchmark::State& state, Shape shape, long polls) {
    const Written& file = Written::of(shape, polls);
    double memory = 0;
    for (auto _ : state) {
        resetPeakMemory();
        const std::size_t before = peakMemory();
        const auto window = openOnce(file.path());
        if (!window || before == 0) {
            state.SkipWithError("the recording did not open, or no peak memory to read");
            break;
        }
        memory = std::max(memory,
                          static_cast<double>(peakMemory() - before) /
                              static_cast<double>(historyBytes(window->chart()->sensorHistory())));
    }
    state.counters["memory_x"] = memory;
}

// The event loop with nothing to do, for as long as the opening took.
void idleLoop(benchmark::State& state, Shape, long polls) {
    const qint64 ms = std::max(kShortestIdleMs, openingMs()[polls]);
    qint64 longest = 0;
    for (auto _ : state) {
        StallMeter meter;
        QEventLoop loop;
        QTimer::singleShot(ms, &loop, &QEventLoop::quit);
        loop.exec();
        longest = std::max(longest, meter.longestMs());
    }
    state.counters["stall_ms"] = static_cast<double>(longest);
}

void registerAll() {
    using Run = void (*)(benchmark::State&, Shape, long);
    const std::pair<const char*, Run> kinds[] = {
        {"export", exportFile}, {"open", openFile}, {"idle", idleLoop}, {"memory", openingMemory}};
    for (const Shape shape : {Shape::VirtualKit, Shape::Noise})
        for (const long polls : kLengths)
            for (const auto& [family, run] : kinds) {
                // Below a million polls the window's own memory is most of it.
                if (run == openingMemory && polls < 1000000) continue;
                const std::string name = std::string(family) + "/" + shapeName(shape) +
                                         "/file/points:" + std::to_string(polls);
                benchmark::RegisterBenchmark(name.c_str(), run, shape, polls)
                    ->Unit(benchmark::kMillisecond)
                    ->UseRealTime();
            }
}

}  // namespace

int main(int argc, char** argv) {
    return runWindowBenchmarks(
        argc, argv, {registerAll, "seconds", "export", Written::release, {{"stall_ms", "idle"}}});
}
