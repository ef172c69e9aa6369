#!/usr/bin/env bash
# Installs a build into a temporary prefix and checks that every file lands in
# its standard place, and nothing else; that the icons have their sizes; and
# that the desktop entry and the metainfo pass their validators.
set -euo pipefail
build=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null

id=org.rqt7100.panel
sizes=(16 22 24 32 48 64 128 256)
expected=(
    bin/rqt7100-panel bin/rqt7100-virtual-kit
    "share/applications/$id.desktop"
    "share/metainfo/$id.metainfo.xml"
    "share/icons/hicolor/scalable/apps/$id.svg"
    share/doc/rqt7100-panel/copyright share/doc/rqt7100-panel/changelog.gz
    share/man/man1/rqt7100-panel.1.gz share/man/man1/rqt7100-virtual-kit.1.gz
    share/man/pt/man1/rqt7100-panel.1.gz share/man/pt/man1/rqt7100-virtual-kit.1.gz
)
for size in "${sizes[@]}"; do expected+=("share/icons/hicolor/${size}x${size}/apps/$id.png"); done

status=0
installed=$(cd "$prefix" && find . -type f | sed 's|^\./||' | sort)
wanted=$(printf '%s\n' "${expected[@]}" | sort)
if [ "$installed" != "$wanted" ]; then
    echo "installed files differ from the expected ones (< expected, > installed):"
    diff <(echo "$wanted") <(echo "$installed") || true
    status=1
fi
for size in "${sizes[@]}"; do
    png="$prefix/share/icons/hicolor/${size}x${size}/apps/$id.png"
    file "$png" | grep -q "PNG image data, $size x $size," || { file "$png"; status=1; }
done
for program in rqt7100-panel rqt7100-virtual-kit; do
    [ -x "$prefix/bin/$program" ] || { echo "$program is not executable"; status=1; }
done
# "Open with" offers the panel for a recording, which it opens in its viewer.
grep -qx "Exec=rqt7100-panel %f" "$prefix/share/applications/$id.desktop" || status=1
grep -qx "MimeType=text/csv;" "$prefix/share/applications/$id.desktop" || status=1
grep -qx "Icon=$id" "$prefix/share/applications/$id.desktop" || status=1
desktop-file-validate "$prefix/share/applications/$id.desktop" || status=1
appstreamcli validate --no-net "$prefix/share/metainfo/$id.metainfo.xml" || status=1
# The launcher and the software centre name the panel alike in each language.
python3 - "$prefix/share/applications/$id.desktop" "$prefix/share/metainfo/$id.metainfo.xml" <<'EOF2' || status=1
import configparser, sys, xml.etree.ElementTree as ET
entry = configparser.RawConfigParser(strict=True)
entry.optionxform = str
entry.read(sys.argv[1], encoding="utf-8")
desktop = entry["Desktop Entry"]
lang = "{http://www.w3.org/XML/1998/namespace}lang"
info = ET.parse(sys.argv[2]).getroot()
failed = False
for field, tag in (("Name", "name"), ("Comment", "summary")):
    meta = {e.get(lang, ""): e.text for e in info.findall(tag)}
    for desktop_lang, meta_lang in (("", ""), ("pt", "pt"), ("pt_BR", "pt-BR")):
        key = f"{field}[{desktop_lang}]" if desktop_lang else field
        if desktop.get(key) != meta.get(meta_lang):
            print(f"{key} is {desktop.get(key)!r}, the metainfo's {tag} {meta.get(meta_lang)!r}")
            failed = True
sys.exit(1 if failed else 0)
EOF2
exit $status
