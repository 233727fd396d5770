#!/usr/bin/env bash
# Installs the Debian package with apt on this machine, uses it as a teacher
# would and removes it again:
#   check-deb.sh quizora_VERSION_ARCH.deb WORK-FOLDER
# - quizora-pack --version (and the editor's, when the package has it) tells
#   the package's version;
# - the installed quizora-pack packs the demo test onto the installed player,
#   and with --for windows onto the Windows player inside the package;
# - the demo test opens its personal-data window under Xvfb;
# - removing the package leaves none of its files behind.
# A machine that already has a quizora package installed is left alone.
set -euo pipefail
cd "$(dirname "$0")/.."

deb="$(realpath "$1")"
work="$2"
rm -rf "$work" && mkdir -p "$work"
work="$(realpath "$work")"

sudo_if_needed() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}
fail() {
  echo "check-deb: $*" >&2
  exit 1
}
installed() { dpkg-query -W -f='${Status}' quizora 2>/dev/null | grep -q "install ok installed"; }

installed && fail "a quizora package is installed already; this check installs and removes its own"
trap 'installed && sudo_if_needed apt-get purge -y -qq quizora >/dev/null' EXIT
echo "Installing $(basename "$deb") with apt..."
sudo_if_needed env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "$deb" >/dev/null
mapfile -t files < <(dpkg -L quizora | while read -r path; do [ -d "$path" ] || echo "$path"; done)

version="$(dpkg-deb -f "$deb" Version)"
[[ "$(quizora-pack --version)" == "quizora-pack $version "* ]] || fail "quizora-pack --version does not tell $version"
dpkg-deb -c "$deb" >"$work/contents"
grep -q ' ./usr/share/man/man1/quizora-pack.1.gz$' "$work/contents" || fail "no English manual page for quizora-pack"
grep -q ' ./usr/share/man/ru/man1/quizora-pack.1.gz$' "$work/contents" || fail "no Russian manual page for quizora-pack"
grep -q ' ./usr/share/doc/quizora/guide.html$' "$work/contents" || fail "no teacher's guide"
if grep -q ' ./usr/bin/quizora-studio$' "$work/contents"; then
  grep -q ' ./usr/share/applications/quizora-studio.desktop$' "$work/contents" || fail "no desktop entry for the editor"
  [[ "$(xvfb-run -a quizora-studio --version)" == "quizora-studio $version "* ]] ||
    fail "quizora-studio --version does not tell $version"
fi

echo "Building the demo test with the installed programs..."
demo=(demo/Астрономия.ini demo/media/saturn.png demo/media/mars.wav demo/media/orbit.mpg)
[ "$(command -v quizora-pack)" = /usr/bin/quizora-pack ] || fail "quizora-pack is not the installed one"
quizora-pack build "${demo[@]}" -o "$work/Астрономия"
cmp -n "$(stat -c %s /usr/bin/quizora)" /usr/bin/quizora "$work/Астрономия" || fail "the demo is not built on the installed player"
quizora-pack build "${demo[@]}" --for windows -o "$work/Астрономия.exe"
cmp -n "$(stat -c %s /usr/lib/quizora/windows/quizora.exe)" /usr/lib/quizora/windows/quizora.exe "$work/Астрономия.exe" ||
  fail "the Windows demo is not built on the installed Windows player"
[[ "$(quizora-pack list "$work/Астрономия.exe")" == *Астрономия.qz* ]] || fail "the Windows demo carries no test"

echo "Starting the demo test to its first window..."
GST_PLUGIN_FEATURE_RANK=fakeaudiosink:512 xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" bash -c '
  "$1" & player=$!
  for _ in $(seq 60); do
    if xdotool search --onlyvisible --name "^Ввод персональных данных$" >/dev/null 2>&1; then
      kill "$player"; exit 0
    fi
    sleep 0.5
  done
  kill "$player"; exit 1' _ "$work/Астрономия" || fail "the demo's personal-data window did not appear"

echo "Removing the package..."
sudo_if_needed apt-get purge -y -qq quizora >/dev/null
for file in "${files[@]}"; do
  [ ! -e "$file" ] || fail "$file is left after removing the package"
done
echo "The Debian package passed its checks."
