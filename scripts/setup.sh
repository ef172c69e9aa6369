#!/usr/bin/env bash
# Installs what building, running and testing the panel needs on Debian 12.
# Safe to run again: apt only installs what is missing.
set -euo pipefail

packages=(
    g++ cmake make pkg-config clang-format
    dpkg-dev desktop-file-utils appstream lintian file
    qt6-base-dev qt6-svg-dev libqt6svg6 qt6-qpa-plugins libgl-dev
    qt6-tools-dev qt6-l10n-tools qt6-translations-l10n
    libqcustomplot-dev
    libgtest-dev libgmock-dev libbenchmark-dev
    fonts-dejavu-core fonts-liberation2
    xvfb xauth xdotool python3 python3-serial
    minicom tmux
    util-linux
    g++-mingw-w64-x86-64-posix wine wine64
    nsis icoutils xdotool imagemagick
)

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if ((${#missing[@]})); then
    sudo=()
    [ "$(id -u)" -eq 0 ] || sudo=(sudo)
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
