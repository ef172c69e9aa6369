#!/usr/bin/env bash
# Puts a desktop entry for the panel, with its icon, in the user's application menu.
# It has the installed package's name, which the running window gives itself, so
# that a dock groups the window with its launcher.
set -euo pipefail
program=$(realpath "$1")
root=$(cd "$(dirname "$0")/.." && pwd)
folder="${XDG_DATA_HOME:-$HOME/.local/share}/applications"
mkdir -p "$folder"
cat > "$folder/org.rqt7100.panel.desktop" <<ENTRY
[Desktop Entry]
Type=Application
Name=RQT7100 – Painel de Demonstração
Comment=Sensores, saídas digitais e servos do kit Vortana RQT7100
Exec="$program"
Icon=$root/ui/widgets/assets/icon.svg
Terminal=false
StartupWMClass=rqt7100-panel
Categories=Education;Electronics;
ENTRY
