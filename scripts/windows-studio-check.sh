#!/usr/bin/env bash
# Runs the cross-built editor under wine on an X display (started by the
# caller, e.g. under xvfb-run) and checks that a teacher can open a test in it:
#   windows-studio-check.sh QUIZORA-STUDIO.exe DEFINITION OUTPUT-FOLDER
# - the editor starts with the definition and shows its window, titled by
#   the test's name; a screenshot of it is kept in OUTPUT-FOLDER;
# - Ctrl+Q closes it, with nothing to save, and the program ends.
# WINEPREFIX must name the prefix to use.
set -euo pipefail

mkdir -p "$3"
studio="$(realpath "$1")"
definition="$(realpath "$2")"
out="$(realpath "$3")"
name="$(basename "$definition")"
name="${name%.*}"

. "$(dirname "$0")/wine-session.sh"

echo "The editor opens the test $name..."
# On a virtual desktop of wine's own, as the player's check runs.
"$wine" explorer /desktop=quizora,1280x1024 "$studio" "Z:${definition//\//\\}" >/dev/null 2>&1 &
desktop=$!
window="$(find_window "^$name - Quizora Studio\$" 120)" || fail "the editor's window did not appear"
# The window shows before its first paint is done.
sleep 2
xwd -root -silent | convert xwd:- "$out/studio.png"

echo "Ctrl+Q closes it..."
xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus --sync "$window" 2>/dev/null || true
xdotool key --window "$window" ctrl+q
deadline=$((SECONDS + 30))
while xdotool search --onlyvisible --name "^$name - Quizora Studio\$" >/dev/null 2>&1; do
  [ "$SECONDS" -lt "$deadline" ] || fail "the editor did not close on Ctrl+Q"
  sleep 0.5
done
"$wineserver" -k >/dev/null 2>&1 || true
wait "$desktop" 2>/dev/null || true
echo "The Windows editor passed its checks; screenshot in $out/studio.png."
