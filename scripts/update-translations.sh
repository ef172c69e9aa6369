#!/usr/bin/env bash
# Brings the English translation up to date with the sources: lupdate adds every
# new text as unfinished and drops the texts the sources no longer have. Then
# fill in the unfinished entries (Qt Linguist, or by hand) and run the tests:
# the translation check fails while any entry is unfinished.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
lupdate=${LUPDATE:-/usr/lib/qt6/bin/lupdate}
cd "$root"
find app ui -name '*.cpp' -o -name '*.h' | sort >"${TMPDIR:-/tmp}/rqt-translated-sources.$$"
trap 'rm -f "${TMPDIR:-/tmp}/rqt-translated-sources.$$"' EXIT
"$lupdate" -locations none -no-obsolete -source-language pt_BR -target-language en \
    @"${TMPDIR:-/tmp}/rqt-translated-sources.$$" -ts translations/rqt7100-panel_en.ts
