#!/usr/bin/env bash
# Makes the media files of the demo test in demo/media/:
#   saturn.png  a drawing of Saturn with its rings on a starry sky (ImageMagick)
#   mars.wav    a short Russian spoken riddle about Mars (espeak-ng, resampled by sox)
#   orbit.mpg   a 2.4-second MPEG-1 clip of the Earth going round the Sun (ImageMagick frames, ffmpeg)
#
# Needs (Debian): apt-get install -y --no-install-recommends imagemagick sox espeak-ng ffmpeg
# The output is the same on every run, so the committed files change only when this script does.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
out="${1:-$here/media}"
# ImageMagick's own convert: another program of that name may stand earlier on PATH.
convert=/usr/bin/convert
font=DejaVu-Sans

for tool in "$convert" sox espeak-ng ffmpeg; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "make_media.sh: $tool is missing; install imagemagick, sox, espeak-ng and ffmpeg" >&2
    exit 1
  fi
done

mkdir -p "$out"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# Fixed star positions, so that every run draws the same sky (a small
# multiplicative generator whose products stay exact in awk's doubles).
stars() { # width height count
  awk -v w="$1" -v h="$2" -v n="$3" 'BEGIN {
    s = 12345
    for (i = 0; i < n; i++) {
      s = (s * 16807) % 2147483647; x = s % w
      s = (s * 16807) % 2147483647; y = s % h
      printf "point %d,%d ", x, y
    }
  }'
}

# No time stamps in the PNG files, so reruns give the same bytes.
png_opts=(-strip -define 'png:exclude-chunks=date,time')

# --- Picture: Saturn -------------------------------------------------------
# The ring is drawn on a layer of its own: the whole ring goes behind the planet,
# and its near (lower) half goes over the planet again.
"$convert" -size 320x240 xc:none \
  -fill none -stroke '#b89f6a' -strokewidth 10 -draw "ellipse 160,122 130,38 0,360" \
  -stroke '#7d6a47' -strokewidth 3 -draw "ellipse 160,122 110,30 0,360" \
  "$work/ring.png"
"$convert" "$work/ring.png" -crop 320x118+0+122 +repage "$work/ring-front.png"
"$convert" -size 320x240 xc:'#05070f' \
  -fill '#c8c8d8' -draw "$(stars 320 215 70)" \
  "$work/ring.png" -composite \
  -fill '#d9b56e' -draw "circle 160,122 160,70" \
  -fill '#c29a55' -draw "ellipse 160,100 47,5 0,360" -draw "ellipse 160,134 50,6 0,360" \
  -fill '#ecd196' -draw "ellipse 160,117 52,4 0,360" \
  "$work/ring-front.png" -geometry +0+122 -composite \
  -fill '#e0e0e0' -font "$font" -pointsize 14 -gravity south -annotate +0+8 'Какая это планета?' \
  -colors 64 "${png_opts[@]}" "PNG8:$out/saturn.png"

# --- Sound: a spoken riddle about Mars -------------------------------------
espeak-ng -v ru -s 140 -w "$work/speech.wav" \
  'Эту планету называют красной. Её спутники — Фобос и Деймос.'
# Trim the silence at both ends and leave a short pause instead; 8 kHz, mono,
# 16-bit is plenty for speech and keeps the file small.
sox -R "$work/speech.wav" -r 8000 -c 1 -b 16 "$out/mars.wav" \
  silence 1 0.05 1% reverse silence 1 0.05 1% reverse pad 0.2 0.3 gain -n -1

# --- Video: the Earth going round the Sun ----------------------------------
# One full turn in 60 frames at 25 frames a second, so the clip loops smoothly;
# seen from above the north pole, the Earth goes round anticlockwise.
w=176 h=144 cx=88 cy=66 rx=66 ry=36 frames=60
"$convert" -size ${w}x${h} xc:'#05070f' \
  -fill '#b0b0c0' -draw "$(stars $w $((h - 20)) 40)" \
  -fill none -stroke '#4a5a80' -strokewidth 1 -draw "ellipse $cx,$cy $rx,$ry 0,360" \
  -stroke none -fill '#ffd23a' -draw "circle $cx,$cy $((cx + 14)),$cy" \
  -fill '#e8e8e8' -font "$font" -pointsize 11 -gravity south -annotate +0+5 'Земля вокруг Солнца' \
  "$work/back.png"
for ((i = 0; i < frames; i++)); do
  read -r ex ey < <(awk -v i="$i" -v n="$frames" -v cx="$cx" -v cy="$cy" -v rx="$rx" -v ry="$ry" \
    'BEGIN { a = 6.283185307179586 * i / n; printf "%d %d\n", cx + rx * cos(a) + 0.5, cy - ry * sin(a) + 0.5 }')
  "$convert" "$work/back.png" \
    -fill '#2f7fe0' -draw "circle $ex,$ey $((ex + 6)),$ey" \
    -fill '#5fb05a' -draw "circle $((ex - 2)),$((ey - 1)) $((ex + 0)),$((ey - 1))" \
    "$work/frame$(printf '%03d' "$i").png"
done
ffmpeg -nostdin -loglevel error -y -framerate 25 -i "$work/frame%03d.png" \
  -c:v mpeg1video -q:v 5 -g 12 -pix_fmt yuv420p \
  -fflags +bitexact -flags +bitexact -f mpeg "$out/orbit.mpg"

ls -l "$out"
