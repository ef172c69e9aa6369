/*
 * Makes the QApplication, registers the benchmarks once it exists, runs them through a
 * RatioReporter, then releases fixtures.
 */
#include "WindowBenchmarks.h"

#include <QApplication>

#include "RatioReporter.h"

int runWindowBenchmarks(int argc, char** argv, const WindowBenchmarks& run) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    run.registerAll();
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter(run.metric, run.baseline);
    for (const auto& [metric, baseline] : run.moreTables) reporter.addTables(metric, baseline);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // Fixtures holding widgets must go while the application object still lives.
    if (run.release) run.release();
    benchmark::Shutdown();
    return 0;
}
