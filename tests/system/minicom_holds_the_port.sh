#!/usr/bin/env bash
# minicom, run in tmux on a link to the virtual kit's terminal, holds the port's
# lock file; the panel's pick of that link must show the box naming minicom.
# Skips (77) without minicom or tmux, or where the lock folder is not writable.
set -u
virtual_kit=$1
check=$2
lock_folder=/run/lock
command -v minicom >/dev/null && command -v tmux >/dev/null || exit 77
[ -w "$lock_folder" ] || exit 77

work=$(mktemp -d)
link="$work/rqt7100-kit-$$"
lock="$lock_folder/LCK..$(basename "$link")"
tmux=(tmux -L "rqt7100-minicom-$$")
kit_pid=
cleanup() {
    "${tmux[@]}" kill-server 2>/dev/null
    [ -n "$kit_pid" ] && kill "$kit_pid" 2>/dev/null && wait "$kit_pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

"$virtual_kit" >"$work/kit.out" &
kit_pid=$!
for _ in $(seq 50); do
    [ -s "$work/kit.out" ] && break
    sleep 0.1
done
device=$(head -n1 "$work/kit.out")
[ -n "$device" ] || { echo "the virtual kit printed no device"; exit 1; }
ln -s "$device" "$link"

"${tmux[@]}" new-session -d -x 80 -y 24 "TERM=xterm HOME=$work minicom -D $link -b 38400"
for _ in $(seq 50); do
    [ -s "$lock" ] && break
    sleep 0.1
done
[ -s "$lock" ] || { echo "minicom took no lock"; "${tmux[@]}" capture-pane -p; exit 1; }
echo "lock $lock: $(cat "$lock")"
"$check" "$link" minicom
