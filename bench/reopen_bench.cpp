// Opening a recording against writing the same polls with the export, both to
// and from a file in a temporary folder: the export of a chart's record, and
// the reading of that file back into a recording window, drawn once. The table
// at the end gives the opening's time over the export's at each length.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>
#include <memory>

#include "AtomicFile.h"
#include "ReadingsCsv.h"
#include "ReadingsCsvParser.h"
#include "RecordingViewer.h"
#include "SensorChart.h"
#include "ShapeSource.h"
#include "WindowBenchmarks.h"

namespace {

constexpr long kLengths[] = {1000, 100000, 1000000};

// The file of that many polls of a shape, written once by the export.
class Written {
  public:
    static const Written& of(Shape shape, long polls) {
        auto& made = last();
        if (!made || made->shape_ != shape || made->polls_ != polls) {
            made.reset();
            made = std::make_unique<Written>(shape, polls);
        }
        return *made;
    }
    static void release() { last().reset(); }

    Written(Shape shape, long polls) : shape_(shape), polls_(polls) {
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
    static std::unique_ptr<Written>& last() {
        static std::unique_ptr<Written> made;
        return made;
    }
    Shape shape_;
    long polls_;
    SensorHistory record_;
    QTemporaryDir folder_;
};

void exportFile(benchmark::State& state, Shape shape, long polls) {
    const Written& file = Written::of(shape, polls);
    QTemporaryDir folder;
    const QString path = folder.filePath("exportado.csv");
    for (auto _ : state) file.write(path);
}

void openFile(benchmark::State& state, Shape shape, long polls) {
    const Written& file = Written::of(shape, polls);
    for (auto _ : state) {
        RecordingViewer window(file.path(), loadReadingsCsv(file.path()));
        window.show();
        window.chart()->replot();
    }
}

void registerAll() {
    using Run = void (*)(benchmark::State&, Shape, long);
    const std::pair<const char*, Run> kinds[] = {{"export", exportFile}, {"open", openFile}};
    for (const Shape shape : {Shape::VirtualKit, Shape::Noise})
        for (const long polls : kLengths)
            for (const auto& [family, run] : kinds) {
                const std::string name = std::string(family) + "/" + shapeName(shape) +
                                         "/file/points:" + std::to_string(polls);
                benchmark::RegisterBenchmark(name.c_str(), run, shape, polls)
                    ->Unit(benchmark::kMillisecond)
                    ->UseRealTime();
            }
}

}  // namespace

int main(int argc, char** argv) {
    return runWindowBenchmarks(argc, argv, {registerAll, "", "export", Written::release});
}
