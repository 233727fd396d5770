# Sourced by the scripts that drive a cross-built program under wine on an
# X display: finds wine, readies the prefix named by WINEPREFIX, and gives
# `fail` (says what went wrong under the caller's name, ends wine, exits 1)
# and `find_window`.

wine="$(command -v wine64 || command -v wine || echo /usr/lib/wine/wine64)"
wineserver="$(command -v wineserver || command -v wineserver64 || echo /usr/lib/wine/wineserver64)"
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" LC_ALL=ru_RU.UTF-8
"$wine" wineboot >/dev/null 2>&1 || true

fail() {
  echo "$(basename "$0" .sh): $*" >&2
  "$wineserver" -k >/dev/null 2>&1 || true
  exit 1
}

# The id of the visible window whose name matches, waiting up to $2 seconds.
find_window() {
  local deadline=$((SECONDS + $2)) id
  while [ "$SECONDS" -lt "$deadline" ]; do
    id="$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1 || true)"
    if [ -n "$id" ]; then echo "$id"; return 0; fi
    sleep 0.5
  done
  return 1
}
