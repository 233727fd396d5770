#!/usr/bin/env bash
# Installs what is needed, builds from scratch and runs every test: the
# unit and window tests, the window layout again under a window manager,
# then the core and its unit tests again under
# AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh

jobs="$(nproc)"
rm -rf build/test build/sanitize

cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build/test -j "$jobs"

# Window and media tests need a display and no sound card.
export GST_PLUGIN_FEATURE_RANK="fakeaudiosink:512"
xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp -noreset" \
  ctest --test-dir build/test --output-on-failure --timeout 120
# The layout of every window once more under a window manager, whose title
# bar and borders take their room from the frame. Pictures of the windows
# from both runs stay in build/test/screenshots.
xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp -noreset" \
  scripts/with-openbox.sh ctest --test-dir build/test --output-on-failure --timeout 120 -R '^(Layout|StudioLayout)\.'
# The editor once more with the desktop's font 25 % larger.
GDK_DPI_SCALE=1.25 xvfb-run -a -s "-screen 0 1366x768x24 -nolisten tcp -noreset" \
  scripts/with-openbox.sh ctest --test-dir build/test --output-on-failure --timeout 120 -R '^StudioLayout\.'
# The guide's page again, now with the editor's pictures the window tests took.
cmake --build build/test --target guide-html

cmake -S . -B build/sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQUIZORA_SANITIZE=ON \
  -DQUIZORA_UI=OFF -DQUIZORA_BENCH=OFF
cmake --build build/sanitize -j "$jobs"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir build/sanitize --output-on-failure --timeout 300
