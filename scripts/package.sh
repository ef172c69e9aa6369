#!/usr/bin/env bash
# Installs what is missing, builds the panel optimised and makes its Debian
# package; prints the package's path. package.sh [build folder]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
build=$(realpath -m "${1:-$root/build-package}")
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DRQT_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" -j"$(nproc)"
rm -f "$build"/rqt7100-panel_*.deb
(cd "$build" && cpack -G DEB >/dev/null)
ls "$build"/rqt7100-panel_*.deb
