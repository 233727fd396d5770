#!/usr/bin/env bash
# Builds everything and starts the player on the bundled demo test.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
cmake -S . -B build/demo -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build/demo

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display: starting the demo under Xvfb." >&2
  exec xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" build/demo/demo/quizora-demo
fi
exec build/demo/demo/quizora-demo
