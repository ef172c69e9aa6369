// The main of a benchmark program that needs Qt's widgets: on the offscreen
// platform unless told otherwise, its benchmarks registered once the application
// object is there, and the ratio tables at the end.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

struct WindowBenchmarks {
    std::function<void()> registerAll;
    std::string metric;                  // as RatioReporter takes it
    std::string baseline;                // the family the others are compared with, or empty
    std::function<void()> release = {};  // what must go before the application object
    // Tables of further metrics, each with its baseline family, as RatioReporter::addTables.
    std::vector<std::pair<std::string, std::string>> moreTables = {};
};

int runWindowBenchmarks(int argc, char** argv, const WindowBenchmarks& run);
