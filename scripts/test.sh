#!/usr/bin/env bash
# Installs what is missing, checks the sources' layout, builds everything with
# AddressSanitizer and UndefinedBehaviorSanitizer and warnings as errors in a
# build folder of its own, and runs every test.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
# One layout for every source: clang-format names any file that strays from it.
find "$root"/{app,kit,sim,ui,tests,bench,tools} -name '*.cpp' -o -name '*.h' |
    xargs clang-format --dry-run -Werror
build="$root/build-sanitize"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Debug -DRQT_SANITIZE=ON \
    -DCMAKE_COMPILE_WARNING_AS_ERROR=ON >/dev/null
cmake --build "$build" -j"$(nproc)"
# Any sanitizer report ends the process with a failure, so CTest sees it.
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:halt_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS=suppressions="$root/tests/lsan.supp"
export QT_QPA_PLATFORM=offscreen
ctest --test-dir "$build" --output-on-failure -j2
