#!/usr/bin/env bash
# Makes the release artefacts from finished builds, building nothing again:
#   package.sh LINUX-BUILD WINDOWS-BUILD OUTPUT-FOLDER
# LINUX-BUILD is a Linux build folder with the windows (e.g. build/test),
# WINDOWS-BUILD a cross build of quizora.exe and quizora-pack.exe (e.g.
# build/windows-player). OUTPUT-FOLDER receives
#   quizora_VERSION_ARCH.deb        the Debian package, with the Windows player inside
#   quizora-VERSION-setup.exe       the Windows installer (NSIS)
#   quizora-VERSION-windows.zip     the same Windows files to unpack anywhere
# The Windows files are staged in WINDOWS-BUILD/stage by its install rules.
set -euo pipefail
cd "$(dirname "$0")/.."

linux="$(realpath "$1")"
windows="$(realpath "$2")"
mkdir -p "$3"
out="$(realpath "$3")"
version="$(sed -n 's/^#define QUIZORA_VERSION "\(.*\)"$/\1/p' "$linux/generated/quizora_version.h")"
[ -n "$version" ] || { echo "package.sh: no version in $linux" >&2; exit 1; }

echo "Staging the Windows files..."
stage="$windows/stage/Quizora-$version"
rm -rf "$windows/stage"
cmake --install "$windows" --prefix "$stage" --strip >/dev/null
cp "$linux/tools/pack/guide.html" "$stage/"  # made by the native build only

echo "Making the Windows installer..."
# The installer's File lines and the uninstaller's Delete lines, one pair per
# staged file: the uninstaller removes exactly what was installed.
inside() { local path="${1#.}"; echo "\$INSTDIR${path//\//\\}"; }  # ./a/b -> $INSTDIR\a\b
files="$windows/stage/files.nsh"
{
  echo '!macro InstallFiles'
  (cd "$stage" && find . -type d | sort) | while read -r dir; do
    echo "  SetOutPath \"$(inside "$dir")\""
    (cd "$stage/$dir" && find "$PWD" -maxdepth 1 -type f | sort) | while read -r file; do echo "  File \"$file\""; done
  done
  echo '!macroend'
  echo '!macro RemoveFiles'
  (cd "$stage" && find . -type f | sort) | while read -r file; do echo "  Delete \"$(inside "$file")\""; done
  (cd "$stage" && find . -mindepth 1 -type d | sort -r) | while read -r dir; do echo "  RMDir \"$(inside "$dir")\""; done
  echo '!macroend'
} >"$files"
makensis -V2 -DVERSION="$version" -DSTAGE="$stage" -DFILES="$files" -DICON="$PWD/packaging/icon/quizora.ico" \
  -DOUTFILE="$out/quizora-$version-setup.exe" packaging/windows/installer.nsi

echo "Making the portable zip..."
rm -f "$out/quizora-$version-windows.zip"
(cd "$windows/stage" && cmake -E tar cf "$out/quizora-$version-windows.zip" --format=zip "Quizora-$version")

echo "Making the Debian package..."
cmake "$linux" -DQUIZORA_WINDOWS_PLAYER="$stage/quizora.exe" >/dev/null
rm -rf "$linux/deb"
(cd "$linux" && cpack -G DEB -B "$linux/deb" >/dev/null)
mv "$linux"/deb/quizora_*.deb "$out/"
ls -l "$out"
