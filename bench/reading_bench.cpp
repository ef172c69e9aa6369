// Reading the chart, swept over the shapes of data that users produce and
// histories of 1 thousand to 10 million polls: the cursor's lookup of the
// readings at a sample, a whole mouse move over the plot (lookup, overlay and
// tooltip), and the export of every poll as CSV, formatted only and written to a
// file in a temporary folder. The tables at the end give each cost per item (a
// lookup, a move, a line of the file) against the same shape at the fewest polls.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <memory>
#include <random>

#include "AtomicFile.h"
#include "OneAtATime.h"
#include "RatioReporter.h"
#include "ReadingsCsv.h"
#include "SensorChart.h"
#include "SensorReadout.h"
#include "ShapeSource.h"
#include "WindowBenchmarks.h"

namespace {

constexpr long kLengths[] = {1000, 3000, 12000, 100000, 1000000, 3000000, 10000000};
constexpr const char* kCost = "seconds_per_item";
constexpr int kPositions = 4096;  // mouse positions, visited in turn

// A shown chart that holds that many polls of a shape, 50 ms apart. One at a
// time: the largest holds 320 MB of readings.
struct Chart : OneAtATime<Chart> {
    Chart(Shape shape, long polls) {
        std::uint64_t ms = 0;
        chart.setClock([&ms] { return ms; });
        ShapeSource source(shape);
        for (long k = 0; k < polls; ++k, ms += 50) {
            const auto values = source.nextReadings();
            for (int c = 0; c < kSensorChannels; ++c) chart.appendReading(c, values[c]);
        }
        chart.setClock([] { return std::uint64_t{0}; });
        chart.setBottomMinimum(0);
        chart.setBottomMaximum(static_cast<double>(polls) * 1.1);
        chart.resize(616, 332);
        chart.show();
        QApplication::processEvents();
    }

    SensorChart chart;
};

// Where the mouse goes: random places along the plot, the same every run.
std::vector<int> positions(const SensorChart& chart) {
    std::mt19937 random(7);
    const QRect plot = chart.axisRect()->rect();
    std::uniform_int_distribution<int> x(plot.left(), plot.right());
    std::vector<int> all(kPositions);
    for (int& p : all) p = x(random);
    return all;
}

benchmark::Counter perItem(double items) {
    return benchmark::Counter(
        items, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void lookup(benchmark::State& state, Shape shape, long polls) {
    const SensorChart& chart = Chart::of(shape, polls).chart;
    const auto xs = positions(chart);
    std::array<bool, kSensorChannels> shown;
    shown.fill(true);
    std::size_t i = 0;
    for (auto _ : state) {
        const double x = chart.xAxis->pixelToCoord(xs[i++ % xs.size()]);
        benchmark::DoNotOptimize(readoutAt(chart.sensorHistory(), x, shown));
    }
    state.counters[kCost] = perItem(1);
}

void mouseMove(benchmark::State& state, Shape shape, long polls) {
    SensorChart& chart = Chart::of(shape, polls).chart;
    const auto xs = positions(chart);
    const int y = chart.axisRect()->top() + chart.axisRect()->height() / 3;
    std::size_t i = 0;
    for (auto _ : state) {
        const QPointF at(xs[i++ % xs.size()], y);
        QMouseEvent move(QEvent::MouseMove, at, chart.mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(&chart, &move);
    }
    state.counters[kCost] = perItem(1);
}

// Takes every byte and keeps none.
class Discard : public QIODevice {
  public:
    Discard() { open(QIODevice::WriteOnly); }

  protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char*, qint64 length) override { return length; }
};

void exportFormatted(benchmark::State& state, Shape shape, long polls) {
    const SensorChart& chart = Chart::of(shape, polls).chart;
    Discard out;
    for (auto _ : state) benchmark::DoNotOptimize(writeReadingsCsv(out, chart.sensorHistory()));
    state.counters[kCost] = perItem(static_cast<double>(polls));
}

void exportToFile(benchmark::State& state, Shape shape, long polls) {
    const SensorChart& chart = Chart::of(shape, polls).chart;
    QTemporaryDir folder;
    const QString path = folder.filePath("leituras.csv");
    for (auto _ : state)
        writeAtomically(
            path, [&](QIODevice& out) { return writeReadingsCsv(out, chart.sensorHistory()); });
    state.counters[kCost] = perItem(static_cast<double>(polls));
}

void registerSweep() {
    const std::pair<const char*, void (*)(benchmark::State&, Shape, long)> kinds[] = {
        {"cursor/%s/lookup", lookup},
        {"cursor/%s/mouse-move", mouseMove},
        {"export/%s/formatted", exportFormatted},
        {"export/%s/file", exportToFile},
    };
    // By shape, then length, so that each chart is made once.
    for (const Shape shape : {Shape::VirtualKit, Shape::RandomWalk, Shape::Noise})
        for (const long polls : kLengths)
            for (const auto& [pattern, run] : kinds) {
                const std::string name =
                    QString::asprintf(pattern, shapeName(shape)).toStdString() +
                    "/points:" + std::to_string(polls);
                auto* b = benchmark::RegisterBenchmark(name.c_str(), run, shape, polls);
                b->Unit(benchmark::kMicrosecond);
                if (run == exportFormatted || run == exportToFile) b->Unit(benchmark::kMillisecond);
            }
}

}  // namespace

int main(int argc, char** argv) {
    return runWindowBenchmarks(argc, argv, {registerSweep, kCost, "", Chart::release});
}
