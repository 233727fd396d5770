#!/usr/bin/env bash
# Runs a command on the current X display under the openbox window manager,
# as a student's desktop would frame the player's windows: starts openbox,
# waits until it manages the display, runs the command, stops openbox.
# QUIZORA_WINDOW_MANAGER=openbox tells the window tests where they run.
set -euo pipefail
: "${DISPLAY:?needs an X display (run it inside xvfb-run)}"

ready="$(mktemp -u)"
openbox --sm-disable --startup "touch $ready" >/dev/null 2>&1 &
openbox_pid=$!
trap 'kill "$openbox_pid" 2>/dev/null || true; wait "$openbox_pid" 2>/dev/null || true; rm -f "$ready"' EXIT
for _ in $(seq 100); do
  [ -e "$ready" ] && break
  kill -0 "$openbox_pid" 2>/dev/null || { echo "openbox did not start" >&2; exit 1; }
  sleep 0.1
done
[ -e "$ready" ] || { echo "openbox did not take the display" >&2; exit 1; }

QUIZORA_WINDOW_MANAGER=openbox "$@"
