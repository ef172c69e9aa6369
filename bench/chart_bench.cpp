// One sensor poll plus one repaint of the panel's chart, swept over the shapes of
// data that users produce and history lengths from 1 thousand to 10 million
// points a series, in window and continuous mode; beside it QCustomPlot fed every
// point, the same size, pens and hints. The lengths run interleaved, round by
// round, and the tables at the end give each cost (the CPU time of the window's
// thread) against the same shape at the fewest points and against QCustomPlot at
// the same length. In window mode the panel is also swept over the widths the
// window can be set to, each against the cheapest width of the same shape. The
// panel is measured again on histories with a gap in the polls every second
// (the page left, the link lost), against the same run without them; with
// a sensor profile loaded and the bottom axis in seconds, against the same run
// with neither, at the sweep's lengths, at lengths that are not round and
// across the widths; and on histories with a marker every 100 samples, each
// with a note, against the same run without markers.
#include <benchmark/benchmark.h>
#include <qcustomplot.h>
#include <unistd.h>

#include <QAction>
#include <QApplication>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <tuple>

#include "ListedPort.h"
#include "Main.h"
#include "OneProcessor.h"
#include "RatioReporter.h"
#include "SensorChart.h"
#include "SensorProfile.h"
#include "ShapeBoard.h"
#include "ShapeSource.h"
#include "TestSerialPort.h"
#include "UpDown.h"
#include "WindowBenchmarks.h"

namespace {

constexpr int kWindowWidth = 100;  // the window mode's width at start
// In window mode the screen shows the newest samples only, and what a line
// through them costs depends on those very samples (for noise, up to 1.4 times
// from one stretch to the next). So each window-mode run first polls this many
// samples of a source that starts afresh, the same for every length and for both
// sides, and goes on polling it: the lengths differ in their history alone.
constexpr int kScreenLead = 128;
constexpr unsigned kScreenSeed = 11;
constexpr long kLengths[] = {1000, 3000, 12000, 50000, 200000, 1000000, 10000000};
// The window mode's widths from the narrowest to the widest, at these lengths: up
// to about the plot's width in pixels each sample has a column of its own or more.
constexpr int kWidths[] = {25,  50,  75,  100, 125, 150,  175, 200,
                           300, 400, 500, 560, 700, 1000, 2500};
constexpr long kWidthLengths[] = {12000, 1000000};
// Samples from one gap in the polls to the next: a second of polls, at which the
// chart marks a gap in every pixel column of continuous mode from 12 thousand
// points on, and a few in each window.
constexpr int kGapEvery = 20;
// Lengths that are no round number of anything: the bins and the ticks fall
// between the blocks and seconds.
constexpr long kOddLengths[] = {4321, 123457};
// The profile of a class: names, units and calibrations on every channel, the
// analogue ones sharing volts.
SensorProfile classProfile() {
    SensorProfile profile;
    for (int c = 0; c < kSensorChannels; ++c) {
        ChannelProfile& channel = profile.channel(c);
        channel.name = "Sensor " + std::to_string(c);
        channel.unit = isDigitalChannel(c) ? "" : "V";
        channel.calibration = Calibration{5.0 / 1023, 0};
        channel.decimals = 2;
    }
    return profile;
}
// Samples from one marker to the next: a marker every five seconds of polls,
// far more than a class makes, so that at the longer lengths every few pixel
// columns of continuous mode hold one.
constexpr int kMarkEvery = 100;
// Bins drawn solid, as a line through every sample covers them, against the
// drawing that keeps a long run readable: bins translucent with the line through
// their means, and that drawing in lanes. On the shapes that differ most in their
// bins, at lengths that fall between the bins' powers of two.
enum Drawing { kSolidBins, kReadableBins, kReadableLanes };
constexpr const char* kDrawingFamilies[] = {"solid bins", "solid bins+translucent and means",
                                            "solid bins+translucent and means in lanes"};
constexpr Shape kDrawingShapes[] = {Shape::VirtualKit, Shape::Noise, Shape::RandomWalk};
constexpr long kDrawingLengths[] = {1000, 12000, 14000, 200000, 1000000};
constexpr int kDrawingWidths[] = {25, 100, 560, 1000, 2500};

std::size_t residentBytes() {
    std::ifstream statm("/proc/self/statm");
    std::size_t pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
}

// The source of a window-mode run: the same samples from its start, every time.
class ScreenSource {
  public:
    ShapeSource& restart(Shape shape) {
        source_ = std::make_unique<ShapeSource>(shape, kScreenSeed);
        return *source_;
    }

  private:
    std::unique_ptr<ShapeSource> source_;
};

// One kit that answers at once; each fixture holds the port only while it is measured,
// and the kit answers with that fixture's shape.
ShapeBoard& peer() {
    static ShapeBoard kit;
    return kit;
}

struct PanelFrames {
    TFormMain window{[] {
        return std::make_unique<TKit>(std::make_unique<ListedPort>(std::vector<std::string>{}));
    }};
    ShapeSource source;
    ScreenSource screen;
    double bytesPerPoint = 0;
    int markEvery = 0;

    // gapEvery, markEvery: samples from one gap, or one marker, to the next,
    // before and while measured; 0 for none. inSeconds: a profile loaded and the
    // bottom axis in seconds, chosen as a user chooses it, the polls 50 ms apart.
    // drawing: a Drawing other than the panel's own, or -1 for its own.
    PanelFrames(Shape shape, long points, int gapEvery = 0, int inSeconds = 0,
                int markEveryGiven = 0, int drawing = -1)
        : source(shape), markEvery(markEveryGiven) {
        if (drawing >= 0) {
            window.ChartSensores->setReadableBins(drawing != kSolidBins);
            // As a user sets it.
            window.CheckBoxSensoresFaixas->setChecked(drawing == kReadableLanes);
        }
        if (gapEvery > 0 || inSeconds)
            window.ChartSensores->setClock([gapEvery, ms = std::uint64_t{0}, k = 0]() mutable {
                ms += gapEvery > 0 && ++k % gapEvery == 0 ? 1000 : 50;
                return ms;
            });
        if (inSeconds) {
            window.ChartSensores->setProfile(classProfile());
            window.findChild<QAction*>("ActionEixoX1")->trigger();
        }
        window.TimerCheck->stop();
        window.TimerSensores->stop();
        window.PageControlDemo->setCurrentIndex(TFormMain::kPageSensors);
        window.show();
        QApplication::processEvents();
        window.ComboBoxSerial->addItem(QString::fromStdString(peer().devicePath()));
        window.ComboBoxSerial->setCurrentIndex(0);
        SensorChart& chart = *window.ChartSensores;
        const std::size_t before = residentBytes();
        for (long i = 0; i < points; ++i) {
            const auto values = source.nextReadings();
            for (int c = 0; c < kSensorChannels; ++c) chart.appendReading(c, values[c]);
            markIfDue();
        }
        bytesPerPoint = static_cast<double>(residentBytes() - before) /
                        static_cast<double>(points * kSensorChannels);
    }
    void begin(bool continuous, int width = kWindowWidth) {
        (continuous ? window.RadioButtonSensorContinuo : window.RadioButtonSensorJanela)
            ->setChecked(true);
        // As a user sets it: the arrows step the width by 25.
        UpDown& arrows = *window.UpDownSensoresJanela;
        while (arrows.position() < width) arrows.upButton()->click();
        while (arrows.position() > width) arrows.downButton()->click();
        peer().setSource(continuous ? &source : &screen.restart(source.shape()));
        window.ComboBoxSerialChange();
        if (!continuous)
            for (int i = 0; i < kScreenLead; ++i) (void)poll();
    }
    // One sensor poll; false when the exchange failed.
    bool poll() {
        try {
            window.UpdateSensorChart();
            return true;
        } catch (const EKitCommunication&) {
            return false;
        }
    }
    // A marker with a note at the newest sample, every markEvery samples.
    void markIfDue() {
        SensorChart& chart = *window.ChartSensores;
        if (markEvery == 0 || chart.pointCount(0) % static_cast<std::size_t>(markEvery) != 0)
            return;
        chart.setMarkerNote(chart.markNewest().number, "nota");
    }
    // False when the exchange failed; the repaint happens all the same.
    bool frame() {
        const bool polled = poll();
        if (polled) markIfDue();
        window.ChartSensores->replot(QCustomPlot::rpImmediateRefresh);
        return polled;
    }
    void end() {
        window.FormDestroy();
        peer().setSource(nullptr);
    }
    long points() const { return static_cast<long>(window.ChartSensores->pointCount(0)); }
};

struct EveryPointFrames {
    QCustomPlot plot;
    TKit kit{makeTestSerialPort()};
    ShapeSource source;
    ScreenSource screen;
    bool continuous = false;
    int windowWidth = kWindowWidth;

    EveryPointFrames(Shape shape, long points) : source(shape) {
        plot.resize(616, 332);
        plot.setPlottingHint(QCP::phFastPolylines, true);
        plot.yAxis->setRange(SensorChart::kLeftMinimum, SensorChart::kLeftMaximum);
        for (int c = 0; c < kSensorChannels; ++c)
            plot.addGraph()->setPen(QPen(SensorChart::seriesColor(c), SensorChart::kLineWidth));
        std::vector<QVector<QCPGraphData>> data(kSensorChannels);
        for (long i = 0; i < points; ++i) {
            const auto values = source.nextReadings();
            for (int c = 0; c < kSensorChannels; ++c)
                data[c].append(QCPGraphData(static_cast<double>(i), values[c]));
        }
        for (int c = 0; c < kSensorChannels; ++c) plot.graph(c)->data()->set(data[c], true);
        plot.show();
        QApplication::processEvents();
    }
    void begin(bool inContinuousMode, int width = kWindowWidth) {
        windowWidth = width;
        continuous = inContinuousMode;
        peer().setSource(continuous ? &source : &screen.restart(source.shape()));
        kit.Connect(peer().devicePath());
        if (!continuous)
            for (int i = 0; i < kScreenLead; ++i) (void)poll();
    }
    bool frame() {
        const bool polled = poll();
        const double m = plot.graph(0)->dataCount() - 1;
        if (continuous)
            plot.xAxis->setRange(0, m * 1.1);
        else
            plot.xAxis->setRange(std::max(0.0, m - windowWidth), m + 10);
        plot.replot(QCustomPlot::rpImmediateRefresh);
        return polled;
    }
    // One sensor poll; false when the exchange failed.
    bool poll() {
        DynIntegerArray values;
        bool polled = true;
        try {
            kit.ReadSensors(values);
        } catch (const EKitCommunication&) {
            polled = false;
        }
        // Plotted as the panel plots them: digital channels at 100 and 900.
        ShapeSource::Readings readings{};
        const auto n = std::min<std::size_t>(values.size(), readings.size());
        for (std::size_t c = 0; c < n; ++c) readings[c] = static_cast<std::uint16_t>(values[c]);
        const auto plotted = ShapeSource::plotted(readings);
        for (std::size_t c = 0; c < n; ++c)
            plot.graph(static_cast<int>(c))
                ->addData(plot.graph(static_cast<int>(c))->dataCount(), plotted[c]);
        return polled;
    }
    void end() {
        kit.Disconnect();
        peer().setSource(nullptr);
    }
    long points() { return plot.graph(0)->dataCount(); }
};

// What releases the fixtures, before the application object goes.
std::vector<std::function<void()>>& releasers() {
    static std::vector<std::function<void()>> all;
    return all;
}

// Fixtures live for the whole run, so that interleaved repetitions fill each once.
template <typename Fixture, typename... More>
Fixture& fixture(Shape shape, long points, More... more) {
    static std::map<std::tuple<Shape, long, More...>, std::unique_ptr<Fixture>> made;
    if (made.empty()) releasers().push_back([] { made.clear(); });
    auto& f = made[{shape, points, more...}];
    // Each frame polls one more point: a history that has grown by more than a
    // hundredth is made anew, so that every length is measured at its length.
    if (f && f->points() > points + points / 100) f.reset();
    if (!f) f = std::make_unique<Fixture>(shape, points, more...);
    return *f;
}

template <typename Fixture, typename... More>
void pollAndRepaint(benchmark::State& state, Shape shape, long points, bool continuous, int width,
                    More... more) {
    Fixture& f = fixture<Fixture>(shape, points, more...);
    f.begin(continuous, width);
    f.frame();  // the first frame after a change of mode builds every view anew
    long failed = 0;
    for (auto _ : state)
        if (!f.frame()) ++failed;
    f.end();
    state.counters["failed_polls"] = static_cast<double>(failed);
    if constexpr (std::is_same_v<Fixture, PanelFrames>)
        state.counters["bytes_per_point"] = f.bytesPerPoint;
}

// Registers the frames of a fixture under name, timed in milliseconds of real time.
template <typename Fixture, typename... More>
void registerFrames(const std::string& name, Shape shape, long points, bool continuous, int width,
                    More... more) {
    benchmark::RegisterBenchmark(name.c_str(), pollAndRepaint<Fixture, More...>, shape, points,
                                 continuous, width, more...)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
}

// "/flat/window/points:1000": a run's shape, mode and length, after its family.
std::string sweepName(Shape shape, bool continuous, long points) {
    return std::string("/") + shapeName(shape) + "/" + (continuous ? "continuous" : "window") +
           "/points:" + std::to_string(points);
}

// "/flat/window at 100 k points/width:25": a window mode run's shape, length and width.
std::string widthName(Shape shape, long points, int width) {
    return std::string("/") + shapeName(shape) + "/window at " + std::to_string(points / 1000) +
           " k points/width:" + std::to_string(width);
}

// "panel+a profile, in seconds" + name: compared with "panel" + name.
void registerInSeconds(const std::string& name, Shape shape, long points, bool continuous,
                       int width) {
    registerFrames<PanelFrames>("panel+a profile, in seconds" + name, shape, points, continuous,
                                width, 0, 1);
}

void registerSweep() {
    for (const Shape shape : kShapes)
        for (const bool continuous : {false, true})
            for (const long points : kLengths) {
                const std::string name = sweepName(shape, continuous, points);
                registerFrames<PanelFrames>("panel" + name, shape, points, continuous,
                                            kWindowWidth);
                registerFrames<EveryPointFrames>("qcustomplot" + name, shape, points, continuous,
                                                 kWindowWidth);
                // The ratio tables compare "panel+..." with "panel".
                registerFrames<PanelFrames>(
                    "panel+a gap every " + std::to_string(kGapEvery) + " samples" + name, shape,
                    points, continuous, kWindowWidth, kGapEvery);
                registerInSeconds(name, shape, points, continuous, kWindowWidth);
                registerFrames<PanelFrames>(
                    "panel+a marker every " + std::to_string(kMarkEvery) + " samples" + name, shape,
                    points, continuous, kWindowWidth, 0, 0, kMarkEvery);
            }
    // The same at lengths that are not round, the profile against the panel alone.
    for (const Shape shape : kShapes)
        for (const bool continuous : {false, true})
            for (const long points : kOddLengths) {
                const std::string name = sweepName(shape, continuous, points);
                registerFrames<PanelFrames>("panel" + name, shape, points, continuous,
                                            kWindowWidth);
                registerInSeconds(name, shape, points, continuous, kWindowWidth);
            }
    for (const Shape shape : kDrawingShapes)
        for (int drawing : {kSolidBins, kReadableBins, kReadableLanes}) {
            const std::string family = kDrawingFamilies[drawing];
            for (const long points : kDrawingLengths)
                registerFrames<PanelFrames>(family + sweepName(shape, true, points), shape, points,
                                            true, kWindowWidth, 0, 0, 0, drawing);
            for (const long points : kWidthLengths)
                for (const int width : kDrawingWidths)
                    registerFrames<PanelFrames>(family + widthName(shape, points, width), shape,
                                                points, false, width, 0, 0, 0, drawing);
        }
    // The panel alone in window mode across its widths: one table a length, each
    // shape against its cheapest width.
    for (const Shape shape : kShapes)
        for (const long points : kWidthLengths)
            for (const int width : kWidths) {
                const std::string name = widthName(shape, points, width);
                registerFrames<PanelFrames>("panel" + name, shape, points, false, width);
                registerInSeconds(name, shape, points, false, width);
            }
}

}  // namespace

int main(int argc, char** argv) {
    keepToOneProcessor();  // the board's thread too, started later
    // CPU time of the window's thread: the frame's cost to the machine, without the
    // scheduling of the kit's thread behind the pseudo-terminal, which makes the
    // real time of sub-millisecond frames scatter by a fifth.
    return runWindowBenchmarks(argc, argv,
                               {registerSweep, RatioReporter::kCpuTime, "qcustomplot", [] {
                                    for (const auto& release : releasers()) release();
                                }});
}
