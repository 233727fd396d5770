#!/usr/bin/env bash
# Runs the Windows installer under wine as an administrator setting up a
# classroom would, and checks what it leaves:
#   check-windows-installer.sh quizora-VERSION-setup.exe STAGED-FILES WORK-FOLDER
# - "setup.exe /S" installs every staged file unchanged into
#   Program Files\Quizora, the Start-menu shortcuts of the editor and the
#   guide (those that exist) and an uninstaller registered with Windows;
# - the installed quizora-pack.exe tells its version and builds a test on
#   the player beside it;
# - "uninstall.exe /S" removes it again: no file, shortcut or registry key
#   is left.
# Runs in a fresh wine prefix WORK-FOLDER/wine, without a display.
set -euo pipefail
cd "$(dirname "$0")/.."

setup="$(realpath "$1")"
stage="$(realpath "$2")"
rm -rf "$3" && mkdir -p "$3"
work="$(realpath "$3")"

wine="$(command -v wine64 || command -v wine || echo /usr/lib/wine/wine64)"
wineserver="$(command -v wineserver || command -v wineserver64 || echo /usr/lib/wine/wineserver64)"
# No menu entries or file associations on this machine for the shortcuts.
export WINEPREFIX="$work/wine" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d" LC_ALL=ru_RU.UTF-8
unset DISPLAY WAYLAND_DISPLAY
trap '"$wineserver" -k >/dev/null 2>&1 || true' EXIT
fail() {
  echo "check-windows-installer: $*" >&2
  exit 1
}
# The prefix's files, without the temporary folders that wine itself uses.
snapshot() { (cd "$WINEPREFIX/drive_c" && find . -path '*/Temp' -prune -o -print | sort); }

"$wine" wineboot --init >/dev/null 2>&1
"$wineserver" -w
before="$(snapshot)"

echo "Installing silently..."
"$wine" "$setup" /S
"$wineserver" -w
programs="$WINEPREFIX/drive_c/Program Files/Quizora"
(cd "$stage" && find . -type f) | while read -r file; do
  cmp -s "$stage/$file" "$programs/$file" || fail "${file#./} is not installed as staged"
done
[ -f "$programs/uninstall.exe" ] || fail "no uninstaller"
shortcuts="$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Quizora"
expect_shortcut() { [ ! -e "$stage/$1" ] || [ -f "$shortcuts/$2.lnk" ] || fail "no Start-menu shortcut \"$2\""; }
expect_shortcut quizora-studio.exe "Quizora Studio"
expect_shortcut guide.html "Руководство преподавателя"
expect_shortcut guide.md "Руководство преподавателя"
key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Quizora'
"$wine" reg query "$key" /v QuietUninstallString 2>/dev/null | grep -q 'uninstall.exe" /S' ||
  fail "the uninstaller is not registered with Windows"

echo "Using the installed quizora-pack.exe..."
"$wine" "$programs/quizora-pack.exe" --version | tr -d '\r' | grep -q "^quizora-pack $(basename "$stage" | sed 's/^Quizora-//') " ||
  fail "the installed quizora-pack.exe does not tell its version"
printf '[1]\r\nVopros=2+2?\r\nTypeOtvet=1\r\nKeyBoard=4\r\nBall=1\r\n' >"$work/Счёт.ini"
"$wine" "$programs/quizora-pack.exe" build "$work/Счёт.ini" -o "$work/Счёт.exe"
cmp -n "$(stat -c %s "$programs/quizora.exe")" "$programs/quizora.exe" "$work/Счёт.exe" ||
  fail "the installed quizora-pack.exe did not build on the player beside it"

echo "Uninstalling silently..."
"$wine" "$programs/uninstall.exe" /S
"$wineserver" -w
"$wine" reg query "$key" >/dev/null 2>&1 && fail "the uninstaller's registry key is left"
left="$(diff <(echo "$before") <(snapshot) | grep '^>' || true)"
[ -z "$left" ] || fail "left after uninstalling: $left"
echo "The Windows installer passed its checks."
