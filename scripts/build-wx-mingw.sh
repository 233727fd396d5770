#!/usr/bin/env bash
# Builds wxWidgets for 64-bit Windows with MinGW-w64 from Debian's own
# source package of wxwidgets3.2 and prints the folder it is installed in.
#
# The source is fetched with apt's source client through a private apt
# configuration under the cache folder, from deb-src entries made from the
# system's own package sources (scripts/debian-source.sh); the system's
# configuration stays as it is. The result is kept in a cache outside the repository,
#   ${QUIZORA_CACHE:-${XDG_CACHE_HOME:-~/.cache}/quizora}/wx-mingw-VERSION-KEY,
# reused while the source version and the configure options stay the same.
# Debian's source carries no image libraries: on Windows the program decodes
# pictures through GDI+.
set -euo pipefail

cache="${QUIZORA_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/quizora}"
. "$(dirname "$0")/debian-source.sh"
debian_source_apt "$cache" wxwidgets
version="$(apt-cache "${apt_options[@]}" showsrc wxwidgets3.2 | awk '/^Version:/ { print $2; exit }')"
[ -n "$version" ] || { echo "build-wx-mingw.sh: no source package wxwidgets3.2" >&2; exit 1; }

configure_options=(
  --host=x86_64-w64-mingw32 --with-msw --disable-shared --with-zlib=sys
  --without-libpng --without-libjpeg --without-libtiff --without-liblzma --without-expat
  --disable-xrc --disable-html --disable-richtext --disable-stc --disable-propgrid --disable-ribbon
  --disable-aui --disable-webview --disable-webrequest --disable-secretstore --disable-svg --without-opengl
  --enable-mediactrl --disable-debug_info
)
key="$(printf '%s\n' "$version" "${configure_options[@]}" | sha256sum | cut -c1-12)"
install="$cache/wx-mingw-${version//[^A-Za-z0-9.+-]/_}-$key"

if [ ! -d "$install/lib/wx/config" ]; then
  work="$cache/wx-build"
  rm -rf "$work" "$install"
  mkdir -p "$work"
  (cd "$work" && apt-get "${apt_options[@]}" source --download-only "wxwidgets3.2=$version" >&2)
  dpkg-source -x --no-check "$work"/wxwidgets3.2_*.dsc "$work/source" >&2
  mkdir -p "$work/build"
  echo "Building wxWidgets $version for Windows (once; it takes a while)..." >&2
  if ! (
    cd "$work/build"
    ../source/configure "${configure_options[@]}" --prefix="$install" \
      CC=x86_64-w64-mingw32-gcc-posix CXX=x86_64-w64-mingw32-g++-posix CFLAGS=-O2 CXXFLAGS=-O2
    make -j "$(nproc)"
    make install
  ) >"$work/build.log" 2>&1; then
    tail -40 "$work/build.log" >&2
    rm -rf "$install"
    exit 1
  fi
  rm -rf "$work"
fi
# The cache may be moved (a CI cache restored elsewhere): wx-config is
# linked relatively, and callers pass --prefix (see test-windows.sh).
config="$(cd "$install/lib/wx/config" && ls | head -1)"
ln -sfn "../lib/wx/config/$config" "$install/bin/wx-config"
echo "$install"
