// What a recording adds to one sensor poll when the disk is slow, against the
// same poll unrecorded: the poll's eight appends, then the recording's line.
// The disk stands in as a sink that stalls 30 ms on every write and 100 ms on
// the sync, as a USB stick or a network folder does. Two ways to record: the
// lines gathered and written from the poll itself once a second (20 polls),
// and the recording's own writer thread. Each iteration is one poll; the time
// is the mean poll, and a counter gives the worst poll in milliseconds.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <thread>

#include "ReadingsCsv.h"
#include "RecordingWriter.h"
#include "ShapeSource.h"
#include "WindowBenchmarks.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kPollsASecond = 20;
constexpr auto kWriteStall = std::chrono::milliseconds(30);
constexpr auto kSyncStall = std::chrono::milliseconds(100);
constexpr long kHistories[] = {1000, 100000};

class SlowDisk : public RecordingWriter::Sink {
  public:
    void write(std::string_view bytes) override {
        std::this_thread::sleep_for(kWriteStall);
        benchmark::DoNotOptimize(bytes.data());
    }
    void sync() override { std::this_thread::sleep_for(kSyncStall); }
};

// A record that already holds that many polls, so that a poll appends where a
// long run does.
SensorHistory recordOf(long polls, ShapeSource& source) {
    SensorHistory record;
    for (long k = 0; k < polls; ++k) {
        const auto values = source.nextReadings();
        for (int c = 0; c < kSensorChannels; ++c)
            record.append(c, values[c], static_cast<std::uint64_t>(k) * 50);
    }
    return record;
}

void appendPoll(SensorHistory& record, ShapeSource& source) {
    const auto values = source.nextReadings();
    const std::uint64_t ms = record.times().size() * 50;
    for (int c = 0; c < kSensorChannels; ++c) record.append(c, values[c], ms);
}

// The line of the poll just appended, as the poll hands it to the recording.
ReadingsCsvLine lineOf(const SensorHistory& record) {
    ReadingsCsvLine line;
    line.sample = record.times().size() - 1;
    line.ms = record.times().at(line.sample);
    for (int c = 0; c < kSensorChannels; ++c) line.readings[c] = record.history(c).at(line.sample);
    return line;
}

void appendLine(std::string& out, const SensorHistory& record) {
    appendReadingsCsvLine(out, lineOf(record));
}

// Runs the poll of each iteration, timing each one for the worst.
template <typename Poll>
void timePolls(benchmark::State& state, Poll&& poll) {
    double worst = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        poll();
        worst = std::max(worst,
                         std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    state.counters["worst_ms"] = worst;
    state.counters["mean_ms"] =
        benchmark::Counter(static_cast<double>(state.iterations()) / 1000.0,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void unrecorded(benchmark::State& state, long history) {
    ShapeSource source(Shape::VirtualKit);
    SensorHistory record = recordOf(history, source);
    timePolls(state, [&] { appendPoll(record, source); });
}

void flushEachSecond(benchmark::State& state, long history) {
    ShapeSource source(Shape::VirtualKit);
    SensorHistory record = recordOf(history, source);
    SlowDisk disk;
    std::string pending = readingsCsvHeader();
    int polls = 0;
    timePolls(state, [&] {
        appendPoll(record, source);
        appendLine(pending, record);
        if (++polls % kPollsASecond == 0) {
            disk.write(pending);
            pending.clear();
        }
    });
}

void writerThread(benchmark::State& state, long history) {
    ShapeSource source(Shape::VirtualKit);
    SensorHistory record = recordOf(history, source);
    RecordingWriter recording("lento.csv", std::make_unique<SlowDisk>());
    timePolls(state, [&] {
        appendPoll(record, source);
        recording.append(lineOf(record));
    });
    recording.finish();
}

void registerAll() {
    const std::pair<const char*, void (*)(benchmark::State&, long)> kinds[] = {
        {"unrecorded", unrecorded},
        {"flush-each-second", flushEachSecond},
        {"writer-thread", writerThread},
    };
    for (const long history : kHistories)
        for (const auto& [family, run] : kinds) {
            const std::string name =
                std::string(family) + "/slow-disk/poll/points:" + std::to_string(history);
            benchmark::RegisterBenchmark(name.c_str(), run, history)
                ->Unit(benchmark::kMicrosecond)
                ->Iterations(20 * kPollsASecond)  // 20 seconds of polls
                ->UseRealTime();
        }
}

}  // namespace

int main(int argc, char** argv) {
    return runWindowBenchmarks(argc, argv, {registerAll, "", "unrecorded"});
}
