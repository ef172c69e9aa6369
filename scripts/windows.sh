#!/usr/bin/env bash
# Cross-builds the panel for 64-bit Windows with MinGW-w64 and the Qt for MinGW
# in ../shared/windows (or in $RQT_WINDOWS_DIR), then makes its NSIS installer
# rqt7100-panel-<version>-setup.exe; prints the installer's path.
#   windows.sh [build folder]            (default: build-windows)
# The build folder keeps the unpacked Qt and the build tree, so a second run
# only builds what changed. Exits with 77 when no Qt for Windows is found; that
# folder's build-qt.sh makes one from Qt's sources.
# RQT_JOBS sets the build's parallel jobs (default: every core under CI, else
# at most 4); RQT_RENDER_ICON names a built tools/render_icon to use.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath -m "${1:-$root/build-windows}")
shared=${RQT_WINDOWS_DIR:-$root/../shared/windows}
qt_archive=$shared/qt-6.4.2-mingw-x86_64.tar.xz
qcp_archive=$shared/qcustomplot-2.1.0-qt6.tar.gz
toolchain=$shared/mingw-w64-x86_64.cmake
for file in "$qt_archive" "$qcp_archive" "$toolchain"; do
    if [ ! -f "$file" ]; then
        echo "windows.sh: no Qt for Windows: $file is missing (set RQT_WINDOWS_DIR to the" \
            "folder of qt-6.4.2-mingw-x86_64.tar.xz, qcustomplot-2.1.0-qt6.tar.gz and" \
            "mingw-w64-x86_64.cmake)" >&2
        exit 77
    fi
done
[ -n "${RQT_SKIP_SETUP:-}" ] || "$root/scripts/setup.sh"
if [ -n "${RQT_JOBS:-}" ]; then
    jobs=$RQT_JOBS
elif [ "${CI:-}" = true ]; then
    jobs=$(nproc)
else
    jobs=$(($(nproc) < 4 ? $(nproc) : 4))
fi
mkdir -p "$build"

# Unpacks an archive into a folder once, and again only when the archive changes.
unpack() {
    local archive=$1 folder=$2 id
    id=$(stat -c '%s %Y' "$archive")
    [ -f "$folder/.unpacked" ] && [ "$(cat "$folder/.unpacked")" = "$id" ] && return
    rm -rf "$folder"
    mkdir -p "$folder"
    tar -xf "$archive" -C "$folder"
    echo "$id" >"$folder/.unpacked"
}
unpack "$qt_archive" "$build/qt"
unpack "$qcp_archive" "$build/qcustomplot"
qt=$build/qt/qt6-mingw

# The icon, from the same picture as the desktop's, at Windows' usual sizes.
render_icon=${RQT_RENDER_ICON:-$build/host/render_icon}
if [ -z "${RQT_RENDER_ICON:-}" ] && [ ! "$render_icon" -nt "$root/tools/render_icon.cpp" ]; then
    mkdir -p "$build/host"
    # shellcheck disable=SC2046  # pkg-config's words are separate flags
    g++ -std=c++20 -O1 -fPIC "$root/tools/render_icon.cpp" -o "$render_icon" \
        $(pkg-config --cflags --libs Qt6Svg Qt6Gui)
fi
svg=$root/ui/widgets/assets/icon.svg ico=$build/icon/rqt7100-panel.ico
if [ ! "$ico" -nt "$svg" ] || [ ! "$ico" -nt "$render_icon" ]; then # else the program relinks
    mkdir -p "$build/icon"
    pngs=()
    for size in 16 24 32 48 64 256; do
        QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR="$build/host" "$render_icon" "$svg" "$size" \
            "$build/icon/$size.png"
        pngs+=("$build/icon/$size.png")
    done
    icotool -c -o "$ico" "${pngs[@]:0:5}" -r "${pngs[5]}"
fi

# Qt's host tools (moc, rcc, uic, lrelease) are this machine's Qt of the same version.
tree=$build/tree
toolchain_option=()
[ -e "$tree/CMakeCache.txt" ] || toolchain_option=(-DCMAKE_TOOLCHAIN_FILE="$toolchain")
cmake -S "$root" -B "$tree" "${toolchain_option[@]}" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_PREFIX_PATH="$qt" -DQT_HOST_PATH=/usr \
    -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
    -DRQT_QCUSTOMPLOT_SOURCE="$build/qcustomplot/qcustomplot-2.1.0" \
    -DRQT_WINDOWS_ICON="$ico" \
    -DCMAKE_COMPILE_WARNING_AS_ERROR=ON >/dev/null
cmake --build "$tree" --target rqt7100-panel -j"$jobs" >"$build/build.log" ||
    { tail -n 40 "$build/build.log" >&2; exit 1; }
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$tree/CMakeCache.txt")
# Windows' file version has four numbers.
file_version=$(echo "$version.0.0.0" | cut -d . -f 1-4)

# What is installed: the program, the plugins it needs, and every DLL that they
# load from Qt or from the compiler's runtime (the rest are Windows' own).
stage=$build/installer/files
rm -rf "$stage"
mkdir -p "$stage"/translations
# Puts a binary in its place in the folder, without its debugging symbols. A
# stripped binary carries the time it was stripped, so each is stripped once.
put() {
    local from=$1 to=$2
    local stripped=$build/stripped/$to
    if [ ! "$stripped" -nt "$from" ]; then
        mkdir -p "$(dirname "$stripped")"
        x86_64-w64-mingw32-strip --strip-unneeded -o "$stripped" "$from"
    fi
    mkdir -p "$(dirname "$stage/$to")"
    cp "$stripped" "$stage/$to"
}
put "$tree/rqt7100-panel.exe" rqt7100-panel.exe
for plugin in platforms/qwindows styles/qwindowsvistastyle imageformats/{qsvg,qico,qjpeg,qgif} \
    iconengines/qsvgicon; do
    put "$qt/plugins/$plugin.dll" "$plugin.dll"
done
cxx=x86_64-w64-mingw32-g++-posix
pending=("$stage"/*.exe "$stage"/*/*.dll)
while ((${#pending[@]})); do
    binary=${pending[0]}
    pending=("${pending[@]:1}")
    for dll in $(x86_64-w64-mingw32-objdump -p "$binary" | sed -n 's/^\s*DLL Name: //p'); do
        [ -e "$stage/$dll" ] && continue
        from=$qt/bin/$dll
        [ -e "$from" ] || from=$("$cxx" -print-file-name="$dll")
        [ -e "$from" ] || continue
        put "$from" "$dll"
        pending+=("$stage/$dll")
    done
done
# Qt's own texts (its dialogs' buttons); this Qt has none, the host's are the same release.
qt_translations=$qt/translations
[ -e "$qt_translations/qtbase_pt_BR.qm" ] || qt_translations=/usr/share/qt6/translations
cp "$qt_translations"/qtbase_{pt_BR,en}.qm "$stage/translations/"
# Qt takes its folders from here: the translations beside the program, the plugins too.
printf '[Paths]\nPrefix = .\nPlugins = .\nTranslations = translations\n' >"$stage/qt.conf"
cp "$ico" "$stage/"

# The installer's file lists: each folder's files, then their removal, deepest first.
(
    cd "$stage"
    windows() { local path=${1#.}; echo "\$INSTDIR${path//\//\\}"; }
    find . -type d | sort | while read -r dir; do
        echo "SetOutPath \"$(windows "$dir")\""
        find "$dir" -maxdepth 1 -type f | sort | while read -r file; do
            echo "File \"$stage/${file#./}\""
        done
    done >"$build/installer/files.nsh"
    {
        find . -type f | sort | while read -r file; do echo "Delete \"$(windows "$file")\""; done
        find . -mindepth 1 -type d | sort -r | while read -r dir; do
            echo "RMDir \"$(windows "$dir")\""
        done
    } >"$build/installer/unfiles.nsh"
)
setup=$build/rqt7100-panel-$version-setup.exe
script=$root/packaging/windows/rqt7100-panel.nsi
# Compressing takes the most time of a build that changed nothing: an installer
# made from the same files by the same script is kept.
sum=$( (cd "$stage" && find . -type f -print0 | sort -z | xargs -0 sha256sum; sha256sum "$script"
    echo "$file_version") | sha256sum)
if [ ! -e "$setup" ] || [ "$(cat "$build/installer.sum" 2>/dev/null)" != "$sum" ]; then
    rm -f "$build"/rqt7100-panel-*-setup.exe "$build/installer.sum"
    makensis -V2 -WX -DVERSION="$version" -DFILE_VERSION="$file_version" -DSTAGE="$stage" \
        -DLISTS="$build/installer" \
        -DOUTFILE="$setup" "$script" >&2
    echo "$sum" >"$build/installer.sum"
fi
echo "$setup"
