#!/usr/bin/env bash
# The packaging checks, on the builds that scripts/test.sh (build/test) and
# scripts/test-windows.sh (build/windows-player) made: packs the Debian
# package, the Windows installer and the zip from them (scripts/package.sh),
# has lintian check the Debian package, then installs, uses and removes the
# Debian package on this machine (scripts/check-deb.sh) and the installer
# under wine (scripts/check-windows-installer.sh).
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh --packaging

out=build/packages
rm -rf "$out"
scripts/package.sh build/test build/windows-player "$out"

echo "lintian..."
lintian --fail-on error --no-tag-display-limit "$out"/quizora_*.deb

scripts/check-deb.sh "$out"/quizora_*.deb "$out/check-deb"
scripts/check-windows-installer.sh "$out"/quizora-*-setup.exe build/windows-player/stage/Quizora-* "$out/check-windows"
