#!/usr/bin/env bash
# Runs a test program as the user "nobody"; skips (77) where that is not possible:
# not root, no runuser, or the program not reachable by that user.
program=$1
shift
[ "$(id -u)" -eq 0 ] || exit 77
command -v runuser >/dev/null || exit 77
runuser -u nobody -- test -x "$program" || { echo "nobody cannot reach $program"; exit 77; }
exec runuser -u nobody -- "$program" "$@"
