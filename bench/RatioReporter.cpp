/*
 * Keeps Google Benchmark's console output and, for each Metric, stores one value per run. Values
 * are keyed by family, shape, mode and parameter, then by the count after the colon. Finalize then
 * prints one table per family, mode and parameter, with a row group per shape: the values, their
 * ratios to the row's own reference, and ratios to the base and baseline families at the same
 * count. Values are gathered in ReportRuns, so tables only hold runs reported before Finalize.
 */
#include "RatioReporter.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <set>
#include <sstream>
#include <tuple>

namespace {

// "panel/flat/window/points:1000" gives four parts; "a//b" gives an empty middle part.
std::vector<std::string> split(const std::string& name) {
    std::vector<std::string> parts;
    std::stringstream in(name);
    for (std::string part; std::getline(in, part, '/');) parts.push_back(part);
    return parts;
}

constexpr const char* kPoints = "points";

// Only exact multiples are shortened: 12000 gives "12 k", 10000000 gives "10 M", and 1500 stays
// "1500".
std::string lengthName(long points) {
    if (points >= 1000000 && points % 1000000 == 0) return std::to_string(points / 1000000) + " M";
    if (points >= 1000 && points % 1000 == 0) return std::to_string(points / 1000) + " k";
    return std::to_string(points);
}

}  // namespace

RatioReporter::RatioReporter(std::string metric, std::string baseline) {
    addTables(std::move(metric), std::move(baseline));
}

void RatioReporter::addTables(std::string metric, std::string baseline) {
    metrics_.push_back({std::move(metric), std::move(baseline), {}, {}});
}

void RatioReporter::ReportRuns(const std::vector<Run>& runs) {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs)
        for (Metric& m : metrics_) record(m, run);
}

void RatioReporter::record(Metric& m, const Run& run) {
    // The median of repeated runs is kept; every other aggregate (mean, deviation) is dropped.
    const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
    if (run.run_type == Run::RT_Aggregate && !median) return;
    const auto parts = split(run.run_name.function_name);
    // Only names of exactly four parts whose last holds a colon are tabled. For example,
    // "qcustomplot/flat/window/points:1000" gives the key {qcustomplot, flat, window, points} at
    // 1000.
    const std::size_t colon = parts.size() == 4 ? parts[3].find(':') : std::string::npos;
    if (colon == std::string::npos) return;
    const Key key{parts[0], parts[1], parts[2], parts[3].substr(0, colon)};
    const long points = std::stol(parts[3].substr(colon + 1));
    // Real time by default, CPU time for kCpuTime; any other metric reads that counter, and a run
    // without it is left out of this metric.
    double value = run.GetAdjustedRealTime();
    if (m.metric == kCpuTime) {
        value = run.GetAdjustedCPUTime();
    } else if (!m.metric.empty()) {
        const auto counter = run.counters.find(m.metric);
        if (counter == run.counters.end()) return;
        value = counter->second.value;
    }
    // Once a median is stored for a key and count, later single runs leave it alone; a later
    // median replaces it, and without medians the last run wins.
    bool& hasMedian = m.fromMedian[key][points];
    if (hasMedian && !median) return;
    hasMedian = hasMedian || median;
    m.values[key][points] = value;
}

void RatioReporter::printRow(const char* label, const std::map<long, double>& values,
                             const std::function<double(long, double)>& cell) {
    // Cells follow the map's ascending counts; a cell not above zero prints "-".
    std::printf("  %-16s", label);
    for (const auto& [points, value] : values) {
        const double c = cell(points, value);
        if (c > 0)
            std::printf(" %9.3g", c);
        else
            std::printf(" %9s", "-");
    }
    std::printf("\n");
}

void RatioReporter::Finalize() {
    ConsoleReporter::Finalize();
    for (const Metric& m : metrics_) print(m);
}

void RatioReporter::print(const Metric& m) {
    // Shapes become row groups inside one table of their family, mode and parameter.
    std::set<std::tuple<std::string, std::string, std::string>> tables;  // family, mode, parameter
    for (const auto& [key, values] : m.values) tables.insert({key.family, key.mode, key.parameter});
    for (const auto& [family, mode, parameter] : tables) {
        const bool lengths = parameter == kPoints;
        std::printf("\n%s, %s mode (%s)\n", family.c_str(), mode.c_str(),
                    m.metric.empty() ? "real time" : m.metric.c_str());
        double worstOwn = 0, worstBaseline = 0, worstBase = 0;
        // "panel+a gap every 20 samples" has the base "panel"; a family without '+' has an empty
        // base, which against skips.
        const std::size_t plus = family.find('+');
        const std::string base = plus == std::string::npos ? std::string() : family.substr(0, plus);
        for (const auto& [key, values] : m.values) {
            if (key.family != family || key.mode != mode || key.parameter != parameter ||
                values.empty())
                continue;
            std::printf("%-18s", key.shape.c_str());
            for (const auto& entry : values)
                std::printf(" %9s", lengths ? lengthName(entry.first).c_str()
                                            : std::to_string(entry.first).c_str());
            std::printf("\n");
            printRow("measured", values, [](long, double v) { return v; });
            // Lengths against the fewest points, anything else against its cheapest.
            double reference = values.begin()->second;
            if (!lengths)
                for (const auto& entry : values) reference = std::min(reference, entry.second);
            printRow(lengths ? "/ fewest points" : "/ cheapest", values, [&](long, double v) {
                worstOwn = std::max(worstOwn, v / reference);
                return v / reference;
            });
            // Against another family's runs of the same shape, mode and parameter.
            const auto against = [&](const std::string& other, double& worst) {
                // A count missing from the other family, or a non-positive value there, yields 0:
                // printed as "-" and left out of the worst.
                const auto runs = m.values.find(Key{other, key.shape, key.mode, key.parameter});
                if (other.empty() || family == other || runs == m.values.end()) return;
                const std::string label = "/ " + other;
                printRow(label.c_str(), values, [&](long points, double v) {
                    const auto b = runs->second.find(points);
                    if (b == runs->second.end() || b->second <= 0) return 0.0;
                    worst = std::max(worst, v / b->second);
                    return v / b->second;
                });
            };
            against(base, worstBase);
            against(m.baseline, worstBaseline);
        }
        // Each worst is the maximum ratio over every row of this table; base and baseline are
        // printed only when some ratio was found.
        std::printf("worst against the %s: %.2f", lengths ? "fewest points" : "cheapest", worstOwn);
        if (worstBase > 0) std::printf("; worst against %s: %.2f", base.c_str(), worstBase);
        if (worstBaseline > 0)
            std::printf("; worst against %s: %.2f", m.baseline.c_str(), worstBaseline);
        std::printf("\n");
    }
}
