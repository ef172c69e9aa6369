#!/usr/bin/env bash
# Puts a desktop entry for the panel, with its icon, in the user's application menu.
set -euo pipefail
program=$(realpath "$1")
root=$(cd "$(dirname "$0")/.." && pwd)
folder="${XDG_DATA_HOME:-$HOME/.local/share}/applications"
mkdir -p "$folder"
cat > "$folder/rqt7100-panel.desktop" <<ENTRY
[Desktop Entry]
Type=Application
Name=RQT7100 – Painel de Demonstração
Comment=Sensores, saídas digitais e servos do kit Vortana RQT7100
Exec="$program"
Icon=$root/ui/assets/icon.svg
Terminal=false
Categories=Education;Electronics;
ENTRY
