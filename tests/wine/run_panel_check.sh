#!/usr/bin/env bash
# The whole panel on Windows, under Wine: builds the installer with
# scripts/windows.sh in a build folder it keeps, installs it silently in a fresh
# Wine prefix, maps COM1 to the virtual kit on a pseudo-terminal, starts the
# installed panel under Xvfb, counts the requests at the kit's end on the first
# page and, after Tab and Ctrl+Tab twice, on the sensor page; takes a picture
# of the window, closes it with Alt+F4 and uninstalls silently. Exits with 77
# when there is no Qt for Windows to build with.
# Usage: run_panel_check.sh <source root> <virtual kit program> <work folder>
set -euo pipefail
root=$1 virtual_kit=$2 work=$(realpath -m "$3")
for tool in wine wineserver makensis icotool xdotool import Xvfb; do
    if ! command -v "$tool" >/dev/null; then
        echo "$tool is missing: scripts/setup.sh installs it" >&2
        exit 1
    fi
done
mkdir -p "$work/home"
failures=0
check() { # check <condition's status> <what>
    if [ "$1" -eq 0 ]; then echo "ok: $2"; else echo "FAILED: $2"; failures=$((failures + 1)); fi
}
now() { date +%s.%N; }
seconds() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.1f", b - a }'; }

built=$(now)
status=0
setup=$(RQT_SKIP_SETUP=1 "$root/scripts/windows.sh" "$work/build") || status=$?
if [ "$status" -eq 77 ]; then
    echo "skipped: no Qt for Windows to build the panel with (scripts/windows.sh says where it looks)"
    exit 77
fi
[ "$status" -eq 0 ] || exit 1
echo "the installer $(basename "$setup") made in $(seconds "$built" "$(now)") s"

export WINEPREFIX="$work/prefix" WINEDEBUG=-all HOME="$work/home"
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d" # no Mono, Gecko or menus
# Wine takes its language from the locale, and the Unix file names' characters
# only from a locale the system has: with C.UTF-8 it speaks English and names
# files in any script.
export LC_ALL=C.UTF-8
unset WAYLAND_DISPLAY
log=$work/wine.log # Wine's own output: a pipe would wait for the Wine server to end
frames=$work/frames.log

Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
kit_pid=
cleanup() {
    [ -z "$kit_pid" ] || kill "$kit_pid" 2>/dev/null || true
    wineserver -k 2>/dev/null || true
    kill "$xvfb_pid" 2>/dev/null || true
}
trap cleanup EXIT
for _ in $(seq 100); do
    [ -s "$work/display" ] && break
    sleep 0.1
done
display=$(cat "$work/display")
export DISPLAY=:$display

# The virtual kit prints its device path, then serves until it is told to stop.
coproc KIT { exec "$virtual_kit" --log "$frames"; }
# shellcheck disable=SC2153  # coproc sets KIT_PID
kit_pid=$KIT_PID
read -r device <&"${KIT[0]}"

rm -rf "$WINEPREFIX"
wineboot -i >"$log" 2>&1
# The panel connects to the first port listed; COM1 comes first.
wine reg add 'HKLM\Software\Wine\Ports' /v COM1 /t REG_SZ /d "$device" /f >>"$log" 2>&1
wineserver -k >>"$log" 2>&1 || true # the mapping takes effect once the server starts anew
program_files="$WINEPREFIX/drive_c/Program Files"
ls -A "$program_files" >"$work/program-files-before.txt"

started=$(now)
status=0
wine "$setup" /S >>"$log" 2>&1 || status=$?
wineserver -w
check "$status" "the installer ran silently in $(seconds "$started" "$(now)") s (exit $status)"
folder="$program_files/RQT7100 Panel"
missing=
for file in rqt7100-panel.exe qt.conf Qt6Core.dll Qt6Widgets.dll Qt6Svg.dll libstdc++-6.dll \
    libgcc_s_seh-1.dll libwinpthread-1.dll platforms/qwindows.dll styles/qwindowsvistastyle.dll \
    imageformats/qsvg.dll iconengines/qsvgicon.dll translations/qtbase_pt_BR.qm \
    translations/qtbase_en.qm rqt7100-panel.ico uninstall.exe; do
    [ -e "$folder/$file" ] || missing+=" $file"
done
check "$([ -z "$missing" ]; echo $?)" "installed in Program Files\\RQT7100 Panel${missing:+, missing:$missing}"
shortcuts=$(find "$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs" \
    -maxdepth 1 -name 'RQT7100*.lnk' | wc -l)
check "$([ "$shortcuts" -eq 1 ]; echo $?)" "one Start-menu entry ($shortcuts)"
key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\org.rqt7100.panel'
listed=$(wine reg query "$key" /v UninstallString 2>>"$log" | tr -d '\r' | grep -c uninstall.exe || true)
check "$([ "$listed" -eq 1 ]; echo $?)" "listed among the installed programs"

# Counts the frames of one command the kit logged between two times.
count() { awk -v from="$1" -v to="$2" -v command="$3" \
    '$1 >= from && $1 < to && $2 == command { n++ } END { print n + 0 }' "$frames"; }
counted() { # counted <what> → pings, sensor reads and other commands over 10 s
    local from to
    from=$(now)
    sleep 10
    to=$(now)
    pings=$(count "$from" "$to" 00)
    reads=$(count "$from" "$to" 11)
    others=$(awk -v from="$from" -v to="$to" '$1 >= from && $1 < to && $2 != "00" && $2 != "11"' \
        "$frames" | wc -l)
    echo "$1, in 10 s: $pings pings, $reads sensor reads, $others other commands"
}

: >"$frames"
started=$(now)
# In the panel's own language, as its command line chooses for one run.
wine "C:\\Program Files\\RQT7100 Panel\\rqt7100-panel.exe" --language pt >>"$log" 2>&1 &
panel_pid=$!
window=$(timeout 60 xdotool search --sync --onlyvisible --name 'RQT7100' | head -n 1) || true
shown=$(now)
check "$([ -n "$window" ]; echo $?)" "the window shown $(seconds "$started" "$shown") s after the start"
for _ in $(seq 300); do
    [ -s "$frames" ] && break
    sleep 0.1
done
first=$(head -n 1 "$frames" | cut -d ' ' -f 1)
check "$([ -n "$first" ]; echo $?)" \
    "COM1 listed first and connected: its first ping ${first:+$(seconds "$started" "$first") s after the start}"
sleep 1
counted "the first page"
check "$([ "$pings" -ge 30 ] && [ "$pings" -le 42 ] && [ "$reads" -eq 0 ] && [ "$others" -eq 0 ]
    echo $?)" "a ping every 250 ms and nothing else on the first page"

# Tab takes the focus from the port selector to the page tabs; Ctrl+Tab turns the page.
if [ -n "$window" ]; then
    xdotool windowfocus --sync "$window" 2>>"$log" || true
    xdotool key --delay 200 Tab ctrl+Tab ctrl+Tab
fi
sleep 2
counted "the sensor page"
check "$([ "$pings" -ge 30 ] && [ "$pings" -le 42 ] && [ "$reads" -ge 150 ] && [ "$reads" -le 202 ] &&
    [ "$others" -eq 0 ]
    echo $?)" "a ping every 250 ms and the sensors read 20 times a second on the sensor page"
import -window "${window:-root}" "$work/panel.png" 2>>"$log" || true
# The link lamp is lime (0, 255, 0) while the kit answers, a colour no series has.
lime=$(convert "$work/panel.png" -fill black +opaque '#00FF00' -fill white -opaque '#00FF00' \
    -format '%[fx:round(mean*w*h)]' info: 2>>"$log" || echo 0)
check "$([ "$lime" -ge 100 ]; echo $?)" \
    "a picture of the window in $work/panel.png, its link lamp lit ($lime lime pixels)"

# Wine's launcher lives as long as the program; once it has ended, the kit hears nothing more.
running=$(kill -0 "$panel_pid" 2>/dev/null; echo $?)
[ -z "$window" ] || xdotool key alt+F4 2>>"$log" || true
closed=1
for _ in $(seq 150); do
    kill -0 "$panel_pid" 2>/dev/null || { closed=0; break; }
    sleep 0.1
done
ended=$(now)
sleep 1
after=$(awk -v from="$ended" '$1 >= from' "$frames" | wc -l)
check "$([ "$running" -eq 0 ] && [ "$closed" -eq 0 ] && [ "$after" -eq 0 ]; echo $?)" \
    "Alt+F4 closes the panel ($after requests after it ended)"
wineserver -k >>"$log" 2>&1 || true

started=$(now)
status=0
wine "C:\\Program Files\\RQT7100 Panel\\uninstall.exe" /S >>"$log" 2>&1 || status=$?
wineserver -w # the uninstaller goes on from a copy of itself
left=$(diff <(ls -A "$program_files") "$work/program-files-before.txt" || true)
check "$([ "$status" -eq 0 ] && [ -z "$left" ]; echo $?)" \
    "uninstalled silently in $(seconds "$started" "$(now)") s, Program Files as before${left:+: $left}"
shortcuts=$(find "$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs" \
    -maxdepth 1 -name 'RQT7100*.lnk' | wc -l)
wine reg query "$key" >>"$log" 2>&1 && listed=1 || listed=0
check "$([ "$shortcuts" -eq 0 ] && [ "$listed" -eq 0 ]; echo $?)" \
    "no Start-menu entry and no longer listed among the installed programs"
echo "$failures failed"
[ "$failures" -eq 0 ]
