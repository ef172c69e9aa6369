#!/usr/bin/env bash
# Installs what is missing, builds optimised and runs the benchmarks.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
cmake -S "$root" -B "$root/build-bench" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$root/build-bench" --target kit_bench chart_bench window_bench reading_bench \
    recording_bench reopen_bench -j"$(nproc)"
"$root/build-bench/bench/kit_bench" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
export QT_QPA_PLATFORM=offscreen
# Every shape and length, the lengths interleaved at random round by round.
"$root/build-bench/bench/chart_bench" --benchmark_filter=-width --benchmark_min_time=0.2 \
    --benchmark_repetitions=9 --benchmark_enable_random_interleaving=true \
    --benchmark_report_aggregates_only=true
# Every shape and window width, in many short rounds: the machine's pace drifts
# by a fifth or more over minutes, and each width then meets it as often as the others.
"$root/build-bench/bench/chart_bench" --benchmark_filter=width --benchmark_min_time=0.04 \
    --benchmark_repetitions=30 --benchmark_enable_random_interleaving=true \
    --benchmark_report_aggregates_only=true
"$root/build-bench/bench/window_bench" --benchmark_repetitions=3 \
    --benchmark_report_aggregates_only=true
# The cursor and the export, every shape and length.
"$root/build-bench/bench/reading_bench" --benchmark_min_time=0.2 --benchmark_repetitions=3 \
    --benchmark_report_aggregates_only=true
# A poll's cost with a recording to a slow disk, and a recording's opening
# against the export of the same polls.
"$root/build-bench/bench/recording_bench"
"$root/build-bench/bench/reopen_bench" --benchmark_repetitions=3 --benchmark_report_aggregates_only=true
