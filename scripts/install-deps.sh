#!/usr/bin/env bash
# Installs what building, running and testing Quizora needs, from Debian's
# packages; with --windows, what the Windows checks need instead
# (scripts/test-windows.sh); with --packaging, what making and checking the
# packages needs (scripts/test-packages.sh, scripts/release.sh). Safe to run again: apt skips what is already
# there. Both need the Russian locale (regional separators; wine takes its
# ANSI code page 1251 from it).
set -euo pipefail

packages=(
  # build
  cmake ninja-build g++ pkg-config libwxgtk3.2-dev
  # the editor plays a question's sound or video through wxWidgets' media control
  libwxgtk-media3.2-dev
  # GStreamer's headers: the player opens the libraries with its first medium
  libgstreamer1.0-dev libgstreamer-plugins-base1.0-dev
  libgtest-dev libgmock-dev libbenchmark-dev libinih-dev
  # reading and writing Moodle XML question banks (quizora-pack import/export)
  libpugixml-dev
  # attempt files (JSON): the player writes them, quizora-pack and the editor read them
  nlohmann-json3-dev
  # window tests on a machine without a display, and under a window manager;
  # ImageMagick takes the pictures of the windows
  xvfb xauth xdotool fonts-dejavu-core openbox imagemagick
  # sound and video playback through GStreamer (a video sink included:
  # without one the first video ends the process)
  gstreamer1.0-plugins-base gstreamer1.0-plugins-good gstreamer1.0-plugins-bad
  gstreamer1.0-plugins-ugly gstreamer1.0-libav gstreamer1.0-x
  # the Russian locale for the tests of regional separators
  locales
)
if [ "${1:-}" = "--windows" ]; then
  packages=(cmake ninja-build g++ googletest g++-mingw-w64-x86-64 wine64 libz-mingw-w64-dev nlohmann-json3-dev locales
    dpkg-dev xz-utils xvfb xauth xdotool x11-apps imagemagick)
fi
if [ "${1:-}" = "--packaging" ]; then
  # dpkg-dev and file: CPack reads the shared libraries' dependencies with
  # dpkg-shlibdeps; nsis: makensis builds the Windows installer on Linux.
  packages=(cmake dpkg-dev file lintian nsis wine64 locales xvfb xauth xdotool)
fi

sudo_if_needed() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
done
if [ "${#missing[@]}" -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo_if_needed apt-get update -qq
  sudo_if_needed env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

if ! locale -a 2>/dev/null | grep -qi '^ru_RU\.utf-\?8$'; then
  sudo_if_needed localedef -i ru_RU -f UTF-8 ru_RU.UTF-8 || true  # warnings also end it with 1
fi
