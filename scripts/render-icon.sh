#!/usr/bin/env bash
# Renders packaging/icon/quizora.svg to the PNG sizes of the Linux desktop
# and to the Windows icon (quizora.ico). The results are kept in the
# repository; run this again after changing the drawing.
# Needs Debian's librsvg2-bin (rsvg-convert) and imagemagick.
set -euo pipefail
cd "$(dirname "$0")/../packaging/icon"

sizes=(16 24 32 48 64 128 256)
for size in "${sizes[@]}"; do
  rsvg-convert -w "$size" -h "$size" quizora.svg -o "quizora-$size.png"
done
# Windows takes 16 to 48 for lists and title bars, 256 for large views.
/usr/bin/convert quizora-16.png quizora-24.png quizora-32.png quizora-48.png quizora-64.png quizora-256.png quizora.ico
