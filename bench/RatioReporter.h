// Console output of Google Benchmark, followed by tables of ratios: benchmarks
// named "family/shape/mode/points:N" are compared with the same shape at the
// fewest points, and every family with a baseline family at the same length;
// those named "family/shape/mode/NAME:N" for any other parameter are compared
// with the same shape at its cheapest N. A family named "base+variant" is also
// compared with its base family, a variant of the same runs.
#pragma once

#include <benchmark/benchmark.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

class RatioReporter : public benchmark::ConsoleReporter {
  public:
    // The metric that stands for the CPU time of the measuring thread per iteration.
    static constexpr const char* kCpuTime = "cpu time";

    // metric: a counter's name, kCpuTime, or empty for the real time per iteration.
    // baseline: the family that the others are compared with at the same length.
    RatioReporter(std::string metric, std::string baseline);
    // Tables of one more metric, against its own baseline, after the first's;
    // a run without that counter is left out of them.
    void addTables(std::string metric, std::string baseline);

    void ReportRuns(const std::vector<Run>& runs) override;
    void Finalize() override;

  private:
    struct Key {
        std::string family, shape, mode, parameter;
        auto operator<=>(const Key&) const = default;
    };
    struct Metric {
        std::string metric, baseline;
        std::map<Key, std::map<long, double>> values;  // by points
        std::map<Key, std::map<long, bool>> fromMedian;
    };
    static void record(Metric& m, const Run& run);
    static void print(const Metric& m);
    static void printRow(const char* label, const std::map<long, double>& values,
                         const std::function<double(long, double)>& cell);

    std::vector<Metric> metrics_;
};
