#!/usr/bin/env bash
# Cross-builds the kit check for Windows from the kit's own sources, serves the
# virtual kit on a pseudo-terminal, maps COM5 to it in a Wine prefix of this build
# folder's own, and runs the check under Wine, headless.
# Usage: run_wine_check.sh <mingw g++> <source root> <virtual kit program> <work folder>
set -euo pipefail
cxx=$1 root=$2 virtual_kit=$3 work=$4
if ! command -v wine >/dev/null || ! command -v wineserver >/dev/null; then
    echo "wine is missing: scripts/setup.sh installs it" >&2
    exit 1
fi
mkdir -p "$work/home"
exe="$work/wine_kit_check.exe"
# A static runtime: the program runs with no DLL of the compiler's beside it.
"$cxx" -std=c++20 -O1 -Wall -Wextra -Wpedantic -Werror -static -static-libgcc -static-libstdc++ \
    -I"$root/kit" "$root/kit/Robotica.cpp" "$root/kit/SerialPort.cpp" \
    "$root/kit/ReadAheadSerialPort.cpp" "$root/kit/PortDescription.cpp" \
    "$root/kit/SerialPortWin32.cpp" \
    "$root/tests/wine/WineKitCheck.cpp" -o "$exe"

export WINEPREFIX="$work/prefix" WINEDEBUG=-all HOME="$work/home"
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"  # no Mono, Gecko or menus
unset DISPLAY WAYLAND_DISPLAY

# The virtual kit prints its device path, then serves until it is told to stop.
coproc KIT { exec "$virtual_kit"; }
kit_pid=$KIT_PID
trap 'kill "$kit_pid" 2>/dev/null || true; wineserver -k 2>/dev/null || true' EXIT
read -r device <&"${KIT[0]}"

# Wine's own output goes to a file: a pipe would wait for the Wine server to end.
log="$work/wine.log"
started=$(date +%s)
wine reg add 'HKLM\Software\Wine\Ports' /v COM5 /t REG_SZ /d "$device" /f >"$log" 2>&1
wineserver -k >>"$log" 2>&1 || true  # the mapping takes effect once the server starts anew
status=0
wine "$exe" COM5 COM42 >"$work/check.txt" 2>>"$log" || status=$?
cat "$work/check.txt"
echo "under Wine in $(($(date +%s) - started)) s, the kit on $device"
exit "$status"
