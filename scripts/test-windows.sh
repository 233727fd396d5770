#!/usr/bin/env bash
# The Windows checks: builds pugixml for Windows once into a cache outside
# the repository (scripts/build-pugixml-mingw.sh; the toolchain file finds it
# there), cross-builds the display-free core, its unit tests and
# quizora-pack.exe with MinGW-w64 from a fresh build folder (build/windows)
# and runs the unit tests under wine, headless, in a Russian locale (ANSI
# code page 1251). The tests that make file names from Cyrillic text run a
# second time in a western locale (code page 1252): names go through the
# wide-character API, so they must come out the same there.
# Then the player: wxWidgets for Windows is built once into a cache outside
# the repository (scripts/build-wx-mingw.sh), quizora.exe and the window
# tests against it (build/windows-player); the window tests run under wine
# on Xvfb, the demo test is packed onto the player, and both run there too
# (scripts/windows-player-check.sh), and so does the editor with the demo
# definition (scripts/windows-studio-check.sh).
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh --windows
scripts/build-pugixml-mingw.sh >/dev/null

build=build/windows
jobs="$(nproc)"
rm -rf "$build"

# No debug information: the executables build faster and start faster
# under wine.
cmake -S . -B "$build" -G Ninja \
  -DCMAKE_TOOLCHAIN_FILE=cmake/toolchain-mingw64.cmake \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -DNDEBUG" \
  -DQUIZORA_UI=OFF -DQUIZORA_BENCH=OFF
cmake --build "$build" -j "$jobs"

# The tests run through cmake/wine-run.sh (the build's emulator): a private
# prefix in $build/wine, no debug output, no display.
export WINEPREFIX="$PWD/$build/wine"
wineserver="$(command -v wineserver || command -v wineserver64 || echo /usr/lib/wine/wineserver64)"
trap '"$wineserver" -w' EXIT
unset DISPLAY WAYLAND_DISPLAY

# Now and then wine fails to start a test's process (it ends at once with
# no output): a failed test gets one more run, and fails only if that fails too.
ctest --test-dir "$build" --output-on-failure --timeout 120 --repeat until-pass:2 -j "$jobs"
QUIZORA_WINE_LOCALE=C.UTF-8 \
  ctest --test-dir "$build" --output-on-failure --timeout 120 --repeat until-pass:2 -j "$jobs" -R '^(FileNames|PackTool|PackImportExport|MoodleXml[A-Za-z]*)\.'

# The player for Windows.
wx="$(scripts/build-wx-mingw.sh)"
player_build=build/windows-player
rm -rf "$player_build"
cmake -S . -B "$player_build" -G Ninja \
  -DCMAKE_TOOLCHAIN_FILE=cmake/toolchain-mingw64.cmake -DCMAKE_BUILD_TYPE=Release \
  -DQUIZORA_BENCH=OFF -DwxWidgets_CONFIG_EXECUTABLE="$wx/bin/wx-config" \
  -DwxWidgets_CONFIG_OPTIONS="--prefix=$wx"
cmake --build "$player_build" -j "$jobs" --target quizora quizora-pack quizora-studio quizora_ui_tests

# The window tests, as on Linux: one run of the test program (each test
# under ctest would pay for a start of wine), bounded in time.
# Their prefix is their own: its wine services belong to this display, and
# its windows to one virtual desktop (see cmake/wine-run.sh).
tests_prefix="$PWD/$player_build/wine-tests"
QUIZORA_WINE_DESKTOP=1280x1024 timeout 1200 xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp -noreset" \
  cmake/wine-run.sh "$tests_prefix" "$player_build/tests/quizora_ui_tests.exe"
WINEPREFIX="$tests_prefix" "$wineserver" -k >/dev/null 2>&1 || true

# quizora-pack of this machine packs the demo test onto the Windows player.
host_build=build/windows-host
cmake -S . -B "$host_build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUIZORA_UI=OFF -DQUIZORA_TESTS=OFF -DQUIZORA_BENCH=OFF
cmake --build "$host_build" -j "$jobs" --target quizora-pack
pack="$host_build/tools/pack/quizora-pack"
"$pack" build demo/Астрономия.ini demo/media/saturn.png demo/media/mars.wav demo/media/orbit.mpg \
  --player "$player_build/src/quizora.exe" -o "$player_build/quizora-demo.exe"

export WINEPREFIX="$PWD/$player_build/wine"
xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp -noreset" \
  scripts/windows-player-check.sh "$player_build/src/quizora.exe" "$player_build/quizora-demo.exe" "$pack" \
  "$player_build/check"

# The editor for Windows opens the demo definition (scripts/windows-studio-check.sh).
xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp -noreset" \
  scripts/windows-studio-check.sh "$player_build/tools/studio/quizora-studio.exe" demo/Астрономия.ini "$player_build/check"
