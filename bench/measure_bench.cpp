// The measuring cursors' cost. First the statistics of the whole view (every
// channel's minimum, maximum, mean, deviation, peak to peak and count, and
// the cursors' values) at up to 10 million points, against a repaint of the
// chart over the same history in the same run, the budget of one frame, and
// against a brute-force loop over every sample. Then the window's poll and
// repaint with both cursors set and their table shown, against the same runs
// without them, across history lengths in window and continuous mode and
// across the window mode's widths. Lengths are not round, so that no range
// falls on the summaries' block edges by chance. Data from the shapes users
// produce (ShapeSource), CPU time of the window's thread.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTabWidget>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <tuple>

#include "ListedPort.h"
#include "Main.h"
#include "MeasureCursors.h"
#include "MeasureTable.h"
#include "Measurement.h"
#include "RatioReporter.h"
#include "Robotica.h"
#include "SensorChart.h"
#include "ShapeSource.h"
#include "WindowBenchmarks.h"

namespace {

constexpr long kStatisticsLengths[] = {1234, 12345, 123457, 1234567, 10000019};
constexpr long kSweepLengths[] = {1234, 12345, 123457, 1234567};
constexpr int kWidths[] = {25, 50, 100, 200, 500, 1000, 2500};
constexpr long kWidthLength = 123457;
constexpr int kWindowWidth = 100;
constexpr Shape kSweepShapes[] = {Shape::RandomWalk, Shape::VirtualKit, Shape::Noise};

SensorHistory historyOf(ShapeSource& source, long points) {
    SensorHistory h;
    for (long i = 0; i < points; ++i) {
        const auto r = source.nextReadings();
        for (int c = 0; c < kSensorChannels; ++c)
            h.append(c, r[c], static_cast<std::uint64_t>(i) * 50);
    }
    return h;
}

// The window on its sensor page with a history of that many polls, fed by hand.
struct Frames {
    TFormMain window{[] {
        return std::make_unique<TKit>(std::make_unique<ListedPort>(std::vector<std::string>{}));
    }};
    SensorChart& chart = *window.ChartSensores;
    MeasureCursors& cursors = *chart.findChild<MeasureCursors*>();
    ShapeSource source;
    long filled;

    Frames(Shape shape, long points) : source(shape), filled(points) {
        window.TimerCheck->stop();
        window.TimerSensores->stop();
        window.PageControlDemo->setCurrentIndex(TFormMain::kPageSensors);
        window.resize(900, 600);
        window.show();
        chart.setSensorHistory(historyOf(source, points));
        QApplication::processEvents();
    }
    long points() const { return static_cast<long>(chart.pointCount(0)); }
};

// Fixtures live for the whole run, so that repetitions fill each once.
std::vector<std::function<void()>>& releasers() {
    static std::vector<std::function<void()>> all;
    return all;
}

Frames& frames(Shape shape, long points) {
    static std::map<std::tuple<Shape, long>, std::unique_ptr<Frames>> made;
    if (made.empty()) releasers().push_back([] { made.clear(); });
    auto& f = made[{shape, points}];
    if (f && f->points() > points + points / 100) f.reset();
    if (!f) f = std::make_unique<Frames>(shape, points);
    return *f;
}

void setRange(Frames& f, bool continuous, int width) {
    const double m = f.chart.maxX(0);
    if (continuous) {
        f.chart.setBottomMinimum(0);
        f.chart.setBottomMaximum(m * 1.1);
    } else {
        f.chart.setBottomMinimum(std::max(0.0, m - width));
        f.chart.setBottomMaximum(m + 10);
    }
}

// One poll's readings appended, the axis moved after them and the window
// repainted, the table too where it shows.
void frame(Frames& f, bool continuous, int width) {
    const auto r = f.source.nextReadings();
    for (int c = 0; c < kSensorChannels; ++c) f.chart.appendReading(c, r[c]);
    setRange(f, continuous, width);
    f.chart.replot(QCustomPlot::rpImmediateRefresh);
    QApplication::processEvents();
}

void pollAndRepaint(benchmark::State& state, Shape shape, long points, bool continuous, int width,
                    bool measuring) {
    Frames& f = frames(shape, points);
    f.cursors.clear();
    setRange(f, continuous, width);
    if (measuring) {
        // Both cursors in the view: at a half and a quarter of it from the newest sample.
        const double m = f.chart.maxX(0), span = continuous ? m : width;
        f.cursors.place(MeasureCursors::A, m - span / 2);
        f.cursors.place(MeasureCursors::B, m - span / 4);
    }
    frame(f, continuous, width);
    for (auto _ : state) frame(f, continuous, width);
    state.counters["table_shown"] = f.window.findChild<MeasureTable*>()->isVisible();
    f.cursors.clear();
}

// The statistics of every channel over the whole history, as the table takes them.
struct Statistics {
    SensorChart chart;
    const SensorHistory& history = chart.sensorHistory();
    Statistics(Shape shape, long points) {
        ShapeSource source(shape);
        chart.resize(616, 332);
        chart.setSensorHistory(historyOf(source, points));
        chart.setBottomMinimum(0);
        chart.setBottomMaximum(static_cast<double>(points) * 1.1);
        chart.show();
        chart.replot(QCustomPlot::rpImmediateRefresh);
    }
    MeasurementRequest request() const {
        MeasurementRequest r;
        r.lower = 0;
        r.upper = static_cast<double>(history.rows()) * 1.1;
        r.channels.fill(true);
        for (int c = 0; c < kSensorChannels; ++c) r.lengths[c] = history.history(c).size();
        r.a = history.rows() / 3;
        return r;
    }
};

Statistics& statistics(Shape shape, long points) {
    // One at a time: ten million points of eight channels each are some 200 MB.
    static std::unique_ptr<Statistics> made;
    static std::tuple<Shape, long> key;
    if (!made) releasers().push_back([] { made.reset(); });
    if (!made || key != std::tuple{shape, points}) {
        made.reset();
        made = std::make_unique<Statistics>(shape, points);
        key = {shape, points};
    }
    return *made;
}

enum class Way { Summaries, BruteForce, Replot };

void wholeView(benchmark::State& state, Shape shape, long points, Way way) {
    Statistics& s = statistics(shape, points);
    const MeasurementRequest request = s.request();
    for (auto _ : state) {
        switch (way) {
            case Way::Summaries:
                benchmark::DoNotOptimize(measure(s.history, {}, request));
                break;
            case Way::BruteForce:
                for (int c = 0; c < kSensorChannels; ++c) {
                    const SampleHistory& h = s.history.history(c);
                    std::int32_t lo = h.at(0), hi = lo;
                    std::int64_t sum = 0;
                    for (std::size_t i = 0; i < h.size(); ++i) {
                        const std::int32_t v = h.at(i);
                        lo = std::min(lo, v);
                        hi = std::max(hi, v);
                        sum += v;
                    }
                    const double mean = static_cast<double>(sum) / static_cast<double>(h.size());
                    double squares = 0;
                    for (std::size_t i = 0; i < h.size(); ++i) {
                        const double d = h.at(i) - mean;
                        squares += d * d;
                    }
                    benchmark::DoNotOptimize(lo);
                    benchmark::DoNotOptimize(hi);
                    benchmark::DoNotOptimize(squares);
                }
                break;
            case Way::Replot:
                s.chart.replot(QCustomPlot::rpImmediateRefresh);
                break;
        }
    }
}

void registerAll() {
    for (const Shape shape : kShapes)
        for (const long points : kStatisticsLengths)
            for (const auto& [way, family] :
                 {std::pair{Way::Summaries, "statistics"},
                  std::pair{Way::BruteForce, "brute force"}, std::pair{Way::Replot, "replot"}}) {
                const std::string name = std::string(family) + "/" + shapeName(shape) +
                                         "/whole view/points:" + std::to_string(points);
                benchmark::RegisterBenchmark(name.c_str(), wholeView, shape, points, way)
                    ->Unit(benchmark::kMicrosecond);
            }
    for (const Shape shape : kSweepShapes)
        for (const bool continuous : {false, true})
            for (const long points : kSweepLengths)
                for (const bool measuring : {false, true}) {
                    const std::string name =
                        std::string(measuring ? "frame+cursors and statistics" : "frame") + "/" +
                        shapeName(shape) + "/" + (continuous ? "continuous" : "window") +
                        "/points:" + std::to_string(points);
                    benchmark::RegisterBenchmark(name.c_str(), pollAndRepaint, shape, points,
                                                 continuous, kWindowWidth, measuring)
                        ->Unit(benchmark::kMillisecond);
                }
    for (const Shape shape : kSweepShapes)
        for (const int width : kWidths)
            for (const bool measuring : {false, true}) {
                const std::string name =
                    std::string(measuring ? "frame+cursors and statistics" : "frame") + "/" +
                    shapeName(shape) + "/window at " + std::to_string(kWidthLength) +
                    " points/width:" + std::to_string(width);
                benchmark::RegisterBenchmark(name.c_str(), pollAndRepaint, shape, kWidthLength,
                                             false, width, measuring)
                    ->Unit(benchmark::kMillisecond);
            }
}

}  // namespace

int main(int argc, char** argv) {
    return runWindowBenchmarks(argc, argv, {registerAll, RatioReporter::kCpuTime, "replot", [] {
                                                for (const auto& release : releasers()) release();
                                            }});
}
