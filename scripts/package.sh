#!/usr/bin/env bash
# Installs what is missing, builds the panel optimised and makes its Debian
# package; prints the package's path. package.sh [build folder]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
build=$(realpath -m "${1:-$root/build-package}")
# Debian's hardening flags, as dpkg-buildflags gives them for every hardening
# feature (fortified functions, stack protector, immediate binding, ...).
export DEB_BUILD_MAINT_OPTIONS=hardening=+all DEB_CXXFLAGS_MAINT_STRIP=-g
flags() { dpkg-buildflags --get "$1"; }
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DRQT_BUILD_TESTS=OFF \
    -DCMAKE_CXX_FLAGS="$(flags CPPFLAGS) $(flags CXXFLAGS)" \
    -DCMAKE_EXE_LINKER_FLAGS="$(flags LDFLAGS)" >/dev/null
cmake --build "$build" -j"$(nproc)"
rm -f "$build"/rqt7100-panel_*.deb
(cd "$build" && cpack -G DEB >/dev/null)
ls "$build"/rqt7100-panel_*.deb
