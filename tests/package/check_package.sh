#!/usr/bin/env bash
# Makes the Debian package with the README's command into a build folder of its
# own, and checks it: its dependencies come from the binaries, with the fonts
# and Qt's translations beside them; it holds the installation's files under
# /usr, and lintian reports no error.
set -euo pipefail
root=$1
build=$2
deb=$("$root/scripts/package.sh" "$build" | tail -n 1)
status=0

info=$(dpkg-deb --info "$deb")
echo "$info"
depends=$(echo "$info" | sed -n 's/^ Depends: //p')
for library in libqt6widgets6 libqt6svg6 libqcustomplot2.1-qt6 libstdc++6 \
    fonts-liberation2 qt6-translations-l10n; do
    [[ "$depends" == *"$library"* ]] || { echo "Depends lacks $library"; status=1; }
done
for field in "Section: electronics" "Package: rqt7100-panel" "Description: "; do
    echo "$info" | grep -q "^ $field" || { echo "no $field"; status=1; }
done

contents=$(dpkg-deb --contents "$deb" | awk '{print $6}')
for path in ./usr/bin/rqt7100-panel ./usr/bin/rqt7100-virtual-kit \
    ./usr/share/applications/org.rqt7100.panel.desktop \
    ./usr/share/metainfo/org.rqt7100.panel.metainfo.xml \
    ./usr/share/icons/hicolor/256x256/apps/org.rqt7100.panel.png \
    ./usr/share/icons/hicolor/16x16/apps/org.rqt7100.panel.png \
    ./usr/share/man/man1/rqt7100-panel.1.gz ./usr/share/man/pt/man1/rqt7100-panel.1.gz \
    ./usr/share/doc/rqt7100-panel/copyright; do
    grep -qx "$path" <<<"$contents" || { echo "the package lacks $path"; status=1; }
done

lintian --fail-on error "$deb" || status=1
exit $status
