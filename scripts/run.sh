#!/usr/bin/env bash
# Installs what is missing, builds the panel and starts it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=Release -DRQT_BUILD_TESTS=OFF >/dev/null
cmake --build "$root/build" --target rqt7100-panel rqt7100-virtual-kit -j"$(nproc)"
"$root/scripts/install-desktop-entry.sh" "$root/build/app/rqt7100-panel" || true
exec "$root/build/app/rqt7100-panel"
