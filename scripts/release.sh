#!/usr/bin/env bash
# Builds every release artefact from this tree into build/release/dist with
# their SHA-256 sums (SHA256SUMS): the Debian package, the Windows installer
# and the portable Windows zip. The builds are fresh and leave out the tests;
# wxWidgets and pugixml for Windows come from the caches of
# scripts/build-wx-mingw.sh and scripts/build-pugixml-mingw.sh.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
scripts/install-deps.sh --windows
scripts/install-deps.sh --packaging

release=build/release
jobs="$(nproc)"
rm -rf "$release"

# The guide's pictures of the editor are taken by the window tests, which
# this build leaves out: those of the test build (scripts/test.sh) are used.
pictures="$PWD/build/test/guide-pictures"
[ -d "$pictures" ] || echo "release.sh: no $pictures (run scripts/test.sh first): the guide goes without pictures" >&2
cmake -S . -B "$release/linux" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUIZORA_TESTS=OFF -DQUIZORA_BENCH=OFF \
  -DQUIZORA_GUIDE_PICTURES="$pictures"
cmake --build "$release/linux" -j "$jobs"

wx="$(scripts/build-wx-mingw.sh)"
scripts/build-pugixml-mingw.sh >/dev/null
cmake -S . -B "$release/windows" -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/toolchain-mingw64.cmake \
  -DCMAKE_BUILD_TYPE=Release -DQUIZORA_TESTS=OFF -DQUIZORA_BENCH=OFF \
  -DwxWidgets_CONFIG_EXECUTABLE="$wx/bin/wx-config" -DwxWidgets_CONFIG_OPTIONS="--prefix=$wx"
cmake --build "$release/windows" -j "$jobs"

scripts/package.sh "$release/linux" "$release/windows" "$release/dist"
(cd "$release/dist" && sha256sum -- * >SHA256SUMS && cat SHA256SUMS)
echo "Release artefacts in $release/dist"
