#!/usr/bin/env bash
# Builds pugixml (the XML library that reads and writes Moodle XML question
# banks) for 64-bit Windows with MinGW-w64 from Debian's own source package,
# and prints the folder it is installed in.
#
# Fetched as build-wx-mingw.sh fetches wxWidgets: apt's source client
# through a private apt configuration under the cache folder, from deb-src
# entries made from the system's own package sources
# (scripts/debian-source.sh). The result is kept in the same cache,
#   ${QUIZORA_CACHE:-${XDG_CACHE_HOME:-~/.cache}/quizora}/pugixml-mingw-VERSION-KEY,
# reused while the source version and the build options stay the same, and
# linked as .../pugixml-mingw, where cmake/toolchain-mingw64.cmake looks for
# it. A static library: the programs stay single files.
set -euo pipefail
repo="$(cd "$(dirname "$0")/.." && pwd)"

cache="${QUIZORA_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/quizora}"
. "$repo/scripts/debian-source.sh"
debian_source_apt "$cache" pugixml
version="$(apt-cache "${apt_options[@]}" showsrc pugixml | awk '/^Version:/ { print $2; exit }')"
[ -n "$version" ] || { echo "build-pugixml-mingw.sh: no source package pugixml" >&2; exit 1; }

cmake_options=(
  -DCMAKE_TOOLCHAIN_FILE="$repo/cmake/toolchain-mingw64.cmake" -DCMAKE_BUILD_TYPE=Release
  -DBUILD_SHARED_LIBS=OFF -DPUGIXML_BUILD_TESTS=OFF
)
key="$(printf '%s\n' "$version" "${cmake_options[@]/#-DCMAKE_TOOLCHAIN_FILE=*/toolchain}" \
  "$(sha256sum <"$repo/cmake/toolchain-mingw64.cmake")" | sha256sum | cut -c1-12)"
install="$cache/pugixml-mingw-${version//[^A-Za-z0-9.+-]/_}-$key"

if [ ! -f "$install/lib/cmake/pugixml/pugixml-config.cmake" ]; then
  work="$cache/pugixml-build"
  rm -rf "$work" "$install"
  mkdir -p "$work"
  (cd "$work" && apt-get "${apt_options[@]}" source --download-only "pugixml=$version" >&2)
  dpkg-source -x --no-check "$work"/pugixml_*.dsc "$work/source" >&2
  echo "Building pugixml $version for Windows..." >&2
  if ! (
    cmake -S "$work/source" -B "$work/build" -G Ninja "${cmake_options[@]}" -DCMAKE_INSTALL_PREFIX="$install"
    cmake --build "$work/build"
    cmake --install "$work/build"
  ) >"$work/build.log" 2>&1; then
    tail -40 "$work/build.log" >&2
    rm -rf "$install"
    exit 1
  fi
  rm -rf "$work"
fi
ln -sfn "$(basename "$install")" "$cache/pugixml-mingw"
echo "$install"
