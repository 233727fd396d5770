#!/usr/bin/env bash
# Builds what the demo needs (the player, quizora-pack and the demo test
# packed onto the player) and starts the player on the demo test. The tests
# and benchmarks are left out: scripts/test.sh builds everything.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
# Optimised as the test build is, without debugging information: a quarter
# less compiler time.
cmake -S . -B build/demo -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -DNDEBUG" \
  -DQUIZORA_TESTS=OFF -DQUIZORA_BENCH=OFF
cmake --build build/demo --target demo

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display: starting the demo under Xvfb." >&2
  exec xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" build/demo/demo/quizora-demo
fi
exec build/demo/demo/quizora-demo
