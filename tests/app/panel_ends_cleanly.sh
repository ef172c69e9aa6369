#!/usr/bin/env bash
# The real panel on an X server of its own, worked with the keyboard through
# xdotool: it picks the virtual kit (whose pseudo-terminal it locks in
# /run/lock), starts a recording on the sensor page, and is then ended by a
# signal or by Ctrl+Q. Each way must end it with status 0, its lock file gone
# and the recording complete: every row whole, as many as it counted. A file
# given on the command line opens in the viewer.
# Skips (77) without Xvfb or xdotool, or where the lock folder is not writable.
set -u
panel=$1
lock_folder=/run/lock
command -v Xvfb >/dev/null && command -v xdotool >/dev/null || exit 77
[ -w "$lock_folder" ] || exit 77

work=$(mktemp -d)
xvfb_pid=
panel_pid=
cleanup() {
    [ -n "$panel_pid" ] && kill -KILL "$panel_pid" 2>/dev/null
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
xvfb_pid=$!
for _ in $(seq 100); do
    [ -s "$work/display" ] && break
    sleep 0.1
done
export DISPLAY=:$(head -n1 "$work/display")
export HOME=$work/home QT_QPA_PLATFORM=xcb LANGUAGE=pt_BR LC_ALL= LANG=C.UTF-8
mkdir -p "$HOME"

failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

# Waits up to 10 s for a condition given as a command.
wait_for() {
    for _ in $(seq 100); do
        "$@" && return 0
        sleep 0.1
    done
    return 1
}

# The lock files that hold the panel's PID.
panel_locks() {
    grep -lx " *$panel_pid" "$lock_folder"/LCK..* 2>/dev/null
}
has_lock() { [ -n "$(panel_locks)" ]; }

start_panel() {
    "$panel" "$@" >"$work/panel.out" 2>&1 &
    panel_pid=$!
    window=$(timeout 20 xdotool search --sync --onlyvisible --name "Kit Vortana RQT7100" | head -n1)
    [ -n "$window" ] || { fail "the window did not open"; cat "$work/panel.out"; return 1; }
    xdotool windowfocus --sync "$window"
}

# Sets status to the status the panel ended with, waiting up to 10 s for it to end.
await_end() {
    status="still running"
    wait_for sh -c "! ps -o stat= -p $panel_pid | grep -qv Z" || return
    wait "$panel_pid"
    status=$?
    panel_pid=
}

# Picks the selector's last entry, the virtual kit, from the keyboard.
pick_virtual_kit() {
    xdotool key End
    wait_for has_lock || { fail "no lock file for the virtual kit"; return 1; }
}

# Goes to the sensor page and starts a recording in the home folder.
start_recording() {
    xdotool key Tab Right Right
    sleep 0.5
    xdotool key ctrl+g
    sleep 1
    xdotool key Return
    wait_for sh -c "ls '$HOME'/leituras-*.csv >/dev/null 2>&1" ||
        { fail "no recording started"; return 1; }
    sleep 2  # a few of the recording's half-second writes
}

# A recording whose every line is whole: the header and rows of ten fields
# each, numbered without a gap, and a last line ended.
check_recording() {
    local file
    file=$(ls "$HOME"/leituras-*.csv)
    [ "$(tail -c1 "$file" | od -An -c | tr -d ' ')" = '\n' ] || fail "the last line is cut short"
    awk -F';' 'NR == 1 { if ($1 != "amostra" || NF != 10) bad = 1; next }
               { if (NF != 10 || (NR > 2 && $1 != last + 1)) bad = 1; last = $1 }
               END { if (bad || NR < 21) { print NR " lines"; exit 1 } }' "$file" ||
        fail "the recording is incomplete: $file"
    echo "recording: $(($(wc -l <"$file") - 1)) rows"
    rm -f "$file"
}

for ending in SIGTERM SIGINT SIGHUP ctrl+q; do
    echo "== ended by $ending"
    start_panel || continue
    pick_virtual_kit || { kill -KILL "$panel_pid"; panel_pid=; continue; }
    locks=$(panel_locks)
    echo "locks: $locks"
    recording=
    if [ "$ending" != SIGHUP ]; then
        start_recording && recording=yes
    fi
    if [ "$ending" = ctrl+q ]; then
        xdotool windowfocus --sync "$window" key ctrl+q
    else
        kill -s "${ending#SIG}" "$panel_pid"
    fi
    await_end
    [ "$status" = 0 ] || { fail "ended by $ending with status $status"; tail -n 20 "$work/panel.out"; }
    for lock in $locks; do
        [ ! -e "$lock" ] || fail "$lock is left behind"
    done
    [ -z "$recording" ] || check_recording
done

echo "== a file on the command line"
printf 'amostra;tempo_s;canal0;canal1;canal2;canal3;canal4;canal5;canal6;canal7\n0;0,000;1;2;3;0;5;6;7;1\n' \
    >"$work/experiencia.csv"
if start_panel "$work/experiencia.csv"; then
    timeout 10 xdotool search --sync --onlyvisible --name "Gravação: experiencia.csv" >/dev/null ||
        fail "the file's viewer did not open"
    kill -TERM "$panel_pid"
    await_end
    [ "$status" = 0 ] || fail "the panel with a viewer ended with status $status"
fi

# A box of the start-up open (a profile or a file that cannot be read), then a
# signal: the panel ends, rather than going on to its window once the box closes.
for given in "--profile $work/missing.json" "$work/missing.csv"; do
    echo "== ended by SIGTERM over the box for $given"
    # shellcheck disable=SC2086 # the option and its file are two arguments
    "$panel" $given >"$work/panel.out" 2>&1 &
    panel_pid=$!
    timeout 20 xdotool search --sync --onlyvisible --pid "$panel_pid" >/dev/null ||
        { fail "no box for $given"; kill -KILL "$panel_pid"; panel_pid=; continue; }
    sleep 0.5
    kill -TERM "$panel_pid"
    await_end
    [ "$status" = 0 ] || fail "over the box for $given, ended with status $status"
done

[ "$failures" -eq 0 ] && echo "all endings clean"
exit $((failures > 0))
