#!/bin/bash
# Builds Corvane for 64-bit Windows on Debian 12 (as root) and smoke-tests it under wine:
#   tools/windows-build.sh
# Qt 6.4.2 is cross-built once from Debian's qt6-base source (the host's qt6-base-dev
# serves as its host tools) into ${XDG_CACHE_HOME:-~/.cache}/corvane/qt-6.4.2-mingw64
# and reused from there. Produces build-win/Corvane/ and build-win/Corvane-VERSION-win64.zip.
set -euo pipefail

readonly QT_VERSION=6.4.2
readonly TRIPLE=x86_64-w64-mingw32
readonly CACHE=${XDG_CACHE_HOME:-$HOME/.cache}/corvane
readonly QT_PREFIX=$CACHE/qt-$QT_VERSION-mingw64
readonly MI_PREFIX=$CACHE/mediainfo-mingw64
readonly HOST_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake
# MinGW's posix thread model: Qt 6 needs std::thread and std::mutex.
readonly CC_WIN=$TRIPLE-gcc-posix CXX_WIN=$TRIPLE-g++-posix
readonly WINE=/usr/lib/wine/wine64

log() { printf '== %s\n' "$*" >&2; }
die() { printf 'windows-build: %s\n' "$*" >&2; exit 1; }

install_packages() {
  local p missing=""
  # zlib for MediaInfo; x11-utils reads the window's caption and xdotool presses its
  # keys; python3 compares records; ffmpeg and the Linux MediaInfo make and read the
  # smoke test's clip; DejaVu Sans stands in for Windows' interface fonts under wine.
  for p in g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 libz-mingw-w64-dev wine64 \
           ninja-build cmake g++ qt6-base-dev qt6-base-dev-tools dpkg-dev xz-utils perl \
           xvfb x11-utils xdotool imagemagick zip python3 ffmpeg libmediainfo0v5 fonts-dejavu-core; do
    dpkg-query -W -f='${Status}\n' "$p" 2>/dev/null | grep -q '^install ok installed$' || missing="$missing $p"
  done
  if [ -n "$missing" ]; then
    apt-get update
    DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends $missing
  fi
}

# apt with a source list, lists and cache of its own: the machine's sources stay as they are.
private_apt() {
  local dir=$CACHE/apt
  mkdir -p "$dir/lists/partial" "$dir/sources.list.d" "$dir/cache/archives/partial"
  echo "deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian bookworm main" \
    > "$dir/sources.list"
  apt-get -o Dir::Etc::SourceList="$dir/sources.list" -o Dir::Etc::SourceParts="$dir/sources.list.d" \
          -o Dir::State::Lists="$dir/lists" -o Dir::Cache="$dir/cache" "$@"
}

# Debian's source of PACKAGE unpacked under $CACHE/src (patches applied); prints its folder.
fetch_source() {
  local package=$1 src=$CACHE/src/$1
  if ! ls -d "$src/$package"-*/ >/dev/null 2>&1; then
    mkdir -p "$src"
    compgen -G "$CACHE/apt/lists/*_Sources*" >/dev/null || private_apt update >&2
    if ! (cd "$src" && private_apt source "$package" >&2); then
      # A mirror may lack the Debian diff; upstream's tarball is then used as it is.
      (cd "$src" && private_apt source --download-only "$package" >&2 || true)
      local orig
      orig=$(ls "$src/${package}_"*.orig.tar.* 2>/dev/null | head -n1)
      [ -n "$orig" ] || die "cannot fetch the source of $package"
      log "unpacking $(basename "$orig") without Debian's changes"
      mkdir -p "$src/$package-orig"
      tar -xf "$orig" -C "$src/$package-orig" --strip-components=1
    fi
  fi
  ls -d "$src/$package"-*/ | head -n1
}

write_toolchain() {
  cat > "$CACHE/mingw64.cmake" <<EOF
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR AMD64)
set(CMAKE_C_COMPILER $CC_WIN)
set(CMAKE_CXX_COMPILER $CXX_WIN)
set(CMAKE_RC_COMPILER $TRIPLE-windres)
set(CMAKE_FIND_ROOT_PATH /usr/$TRIPLE $QT_PREFIX)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
EOF
}

build_qt() {
  if [ -f "$QT_PREFIX/lib/cmake/Qt6Widgets/Qt6WidgetsConfig.cmake" ] \
     && [ -f "$QT_PREFIX/plugins/platforms/qwindows.dll" ]; then
    log "Qt $QT_VERSION for MinGW found in $QT_PREFIX"
    return
  fi
  local src build=$CACHE/qt-build start=$SECONDS
  src=$(fetch_source qt6-base)
  log "building Qt $QT_VERSION for MinGW from $src (log: $CACHE/qt-build.log)"
  # Only Core, Gui, Widgets and the Windows platform plugin. Debian's source lacks the
  # non-free wintab header, so tablet events are left out. Gui builds the DirectWrite 3
  # font database only with Direct2D, while the platform plugin asks for it whenever
  # directwrite3 is on: without Direct2D it must be off too, or qwindows.dll fails to link.
  cmake -G Ninja -S "$src" -B "$build" \
    -DCMAKE_TOOLCHAIN_FILE="$CACHE/mingw64.cmake" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$QT_PREFIX" \
    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR="$HOST_CMAKE_DIR" \
    -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF \
    -DBUILD_SHARED_LIBS=ON -DINPUT_opengl=no -DFEATURE_opengl=OFF \
    -DFEATURE_sql=OFF -DFEATURE_network=OFF -DFEATURE_dbus=OFF -DFEATURE_testlib=OFF \
    -DFEATURE_printsupport=OFF -DFEATURE_concurrent=OFF -DFEATURE_xml=OFF \
    -DFEATURE_tabletevent=OFF -DFEATURE_direct2d=OFF -DFEATURE_directwrite3=OFF -DFEATURE_vulkan=OFF \
    -DFEATURE_freetype=OFF -DFEATURE_fontconfig=OFF -DFEATURE_jpeg=OFF -DFEATURE_gif=OFF \
    -DFEATURE_zstd=OFF -DFEATURE_icu=OFF -DFEATURE_glib=OFF \
    -DFEATURE_system_zlib=OFF -DFEATURE_system_pcre2=OFF -DFEATURE_system_png=OFF \
    -DFEATURE_system_harfbuzz=OFF -DFEATURE_system_doubleconversion=OFF \
    > "$CACHE/qt-build.log" 2>&1 || { tail -n 30 "$CACHE/qt-build.log" >&2; die "configuring Qt failed"; }
  nice -n 19 cmake --build "$build" -j2 >> "$CACHE/qt-build.log" 2>&1 \
    || { tail -n 30 "$CACHE/qt-build.log" >&2; die "building Qt failed"; }
  cmake --install "$build" >> "$CACHE/qt-build.log" 2>&1 || die "installing Qt failed"
  log "Qt built in $(( (SECONDS - start) / 60 )) minutes"
}

# MediaInfo and ZenLib from Debian's sources as one DLL. On failure the build goes on
# without it: the Info page and auto-detect then do nothing, as without the library.
build_mediainfo() {
  if compgen -G "$MI_PREFIX/bin/*mediainfo*.dll" >/dev/null; then
    log "MediaInfo for MinGW found in $MI_PREFIX"
    return 0
  fi
  local mi zen tree=$CACHE/mediainfo-build/tree start=$SECONDS
  mi=$(fetch_source libmediainfo) && zen=$(fetch_source libzen) || return 1
  log "building MediaInfo for MinGW (log: $CACHE/mediainfo-build.log)"
  # Its CMake project finds ZenLib as a sibling folder.
  rm -rf "$tree" && mkdir -p "$tree"
  cp -a "$mi" "$tree/MediaInfoLib" && cp -a "$zen" "$tree/ZenLib"
  # GNU ld reads the export ordinals @08 and @09 as octal (both 0, "ordinal used twice").
  sed -i -E 's/@0+([0-9])/@\1/' "$tree/MediaInfoLib/Source/MediaInfoDLL/MediaInfoDLL.def"
  {
    cmake -G Ninja -S "$tree/MediaInfoLib/Project/CMake" -B "$CACHE/mediainfo-build/out" \
      -DCMAKE_TOOLCHAIN_FILE="$CACHE/mingw64.cmake" -DCMAKE_BUILD_TYPE=Release \
      -DCMAKE_INSTALL_PREFIX="$MI_PREFIX" -DBUILD_SHARED_LIBS=ON -DBUILD_ZENLIB=ON -DBUILD_ZLIB=OFF \
      -DZLIB_INCLUDE_DIR=/usr/$TRIPLE/include -DZLIB_LIBRARY=/usr/$TRIPLE/lib/libz.a \
      -DCMAKE_DISABLE_FIND_PACKAGE_PkgConfig=ON \
    && nice -n 19 cmake --build "$CACHE/mediainfo-build/out" -j2 \
    && cmake --install "$CACHE/mediainfo-build/out"
  } > "$CACHE/mediainfo-build.log" 2>&1 || { tail -n 20 "$CACHE/mediainfo-build.log" >&2; return 1; }
  log "MediaInfo built in $(( (SECONDS - start) / 60 )) minutes"
}

build_corvane() {
  log "building Corvane for Windows in build-win/cmake"
  # Qt's toolchain file chains the MinGW one and adds the Qt prefix to the search.
  cmake -G Ninja -S . -B build-win/cmake -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$QT_PREFIX/lib/cmake/Qt6/qt.toolchain.cmake" \
    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR="$HOST_CMAKE_DIR" -DBUILD_TESTING=OFF >/dev/null
  nice -n 19 cmake --build build-win/cmake -j2 --target corvane corvane-mediainfo
}

# The Linux program the Windows one is compared with, and the pure cmd writer.
build_reference() {
  log "building the Linux reference in build-win/linux"
  cmake -S . -B build-win/linux -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
  nice -n 19 cmake --build build-win/linux -j2 --target corvane corvane_scripts
  g++ -std=c++17 -O1 -fPIC -Iscripts -Icommon -Iplatform $(pkg-config --cflags Qt6Core) \
    tools/CmdJobBytes.cpp build-win/linux/scripts/libcorvane_scripts.a \
    build-win/linux/common/libcorvane_common.a build-win/linux/platform/libcorvane_platform.a \
    $(pkg-config --libs Qt6Core) -ldl -o build-win/linux/CmdJobBytes
}

# Copies into DIR every DLL that FILE needs from Qt, MediaInfo or MinGW, and theirs;
# what none of them has is the system's.
copy_dependencies() {
  local file=$1 dir=$2 dll found place
  for dll in $($TRIPLE-objdump -p "$file" | sed -n 's/^\s*DLL Name: //p'); do
    [ -e "$dir/$dll" ] && continue
    found=""
    for place in "$QT_PREFIX/bin" "$MI_PREFIX/bin" /usr/lib/gcc/$TRIPLE/12-posix /usr/$TRIPLE/lib; do
      [ -f "$place/$dll" ] && found=$place/$dll && break
    done
    [ -n "$found" ] || continue
    cp "$found" "$dir/"
    copy_dependencies "$dir/$dll" "$dir"
  done
}

lay_out() {
  local out=build-win/Corvane version=$1 mi
  rm -rf "$out" && mkdir -p "$out/platforms" "$out/styles"
  # The MediaInfo reader runs beside the program; F1 opens the manual beside it.
  cp build-win/cmake/app/Corvane.exe build-win/cmake/media/corvane-mediainfo.exe data/manual.html "$out/"
  # qminimal runs shell mode, which shows no window.
  cp "$QT_PREFIX/plugins/platforms/qwindows.dll" "$QT_PREFIX/plugins/platforms/qminimal.dll" "$out/platforms/"
  # The native look of Windows 10 and later.
  cp "$QT_PREFIX/plugins/styles/qwindowsvistastyle.dll" "$out/styles/"
  mi=$(compgen -G "$MI_PREFIX/bin/*mediainfo*.dll" | head -n1 || true)
  # The name the program loads, whatever the bitness (it is 64-bit here).
  [ -n "$mi" ] && cp "$mi" "$out/MediaInfo_x32.dll"
  for file in "$out"/*.exe "$out"/*.dll "$out"/*/*.dll; do
    copy_dependencies "$file" "$out"
  done
  rm -f "build-win/Corvane-$version-win64.zip"
  (cd build-win && zip -qr "Corvane-$version-win64.zip" Corvane)
  log "laid out $out and build-win/Corvane-$version-win64.zip:"
  (cd "$out" && find . -type f | sort) >&2
}

main() {
  cd "$(dirname "$0")/.."
  [ "$(id -u)" = 0 ] || die "run as root (it installs packages)"
  local start=$SECONDS version
  install_packages
  mkdir -p "$CACHE" build-win
  write_toolchain
  build_qt
  build_mediainfo || log "MediaInfo left out: its MinGW build failed (see $CACHE/mediainfo-build.log)"
  build_corvane
  build_reference
  version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' build-win/cmake/CMakeCache.txt)
  lay_out "$version"
  tools/windows-smoke.sh "$version"
  log "done in $(( (SECONDS - start) / 60 )) minutes"
}

main "$@"
