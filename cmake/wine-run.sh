#!/bin/sh
# Runs a Windows program under wine, quietly and in a private prefix:
#   wine-run.sh PREFIX PROGRAM.exe [ARGUMENTS...]
# CMake uses it as the emulator of the Windows build, so ctest and
# gtest_discover_tests run the cross-built programs through it.
#
# The locale decides wine's ANSI code page: ru_RU.UTF-8 gives 1251, as on a
# Russian Windows; C.UTF-8 would give 1252. QUIZORA_WINE_LOCALE picks
# another one, to run the tests in another Windows locale.
set -eu

prefix="$1"
shift

find_tool() {
    for candidate in "$@"; do
        if command -v "$candidate" >/dev/null 2>&1; then
            command -v "$candidate"
            return 0
        fi
    done
    echo "wine-run.sh: $1 not found (Debian package wine64)" >&2
    exit 127
}

wine="$(find_tool wine64 wine /usr/lib/wine/wine64)"
wineserver="$(find_tool wineserver wineserver64 /usr/lib/wine/wineserver64)"

export WINEPREFIX="$prefix"
export WINEDEBUG=-all
# No Mono or Gecko installer on the first start; nothing here needs them.
export WINEDLLOVERRIDES="mscoree,mshtml="
export LC_ALL="${QUIZORA_WINE_LOCALE:-ru_RU.UTF-8}"

# Sound goes to ALSA's null device: silent, and there on machines without a
# sound card, where Windows programs would otherwise find no audio device.
mkdir -p "$prefix"
if [ ! -f "$prefix/alsa.conf" ]; then
    printf '%s\n' '</usr/share/alsa/alsa.conf>' 'pcm.!default { type null }' 'ctl.!default { type hw card 0 }' \
        >"$prefix/alsa.conf.$$"
    mv "$prefix/alsa.conf.$$" "$prefix/alsa.conf"
fi
export ALSA_CONFIG_PATH="$prefix/alsa.conf"

# Wine's background services (started with the first program of a server)
# inherit that program's output. Under ctest that pipe would then stay open
# until the server ends, so each test would wait seconds for it. The server
# and its services are therefore started here, detached, once for a run of
# tests: the server stays 5 s after the last program, so one test follows
# the next on a warm server. The lock keeps parallel tests from racing.
start_server() {
    if "$wineserver" -p5 </dev/null >/dev/null 2>&1 9>&-; then
        "$wine" wineboot </dev/null >/dev/null 2>&1 9>&- || true
    fi
}

# QUIZORA_WINE_DESKTOP=WIDTHxHEIGHT puts every window into one virtual
# desktop of that size. Without a window manager (Xvfb) wine waits up to two
# seconds for each closed top-level window to be withdrawn; inside the
# desktop the windows are its own and close at once. The setting is read
# when a server starts, so the first server that writes it is restarted.
desktop="${QUIZORA_WINE_DESKTOP:-}"
(
    flock 9
    start_server
    if [ -n "$desktop" ] && [ "$(cat "$prefix/.desktop" 2>/dev/null || true)" != "$desktop" ]; then
        "$wine" reg add 'HKCU\Software\Wine\Explorer' /v Desktop /d Default /f </dev/null >/dev/null 2>&1 9>&-
        "$wine" reg add 'HKCU\Software\Wine\Explorer\Desktops' /v Default /d "$desktop" /f \
            </dev/null >/dev/null 2>&1 9>&-
        "$wineserver" -k </dev/null >/dev/null 2>&1 9>&- || true
        "$wineserver" -w </dev/null >/dev/null 2>&1 9>&- || true
        echo "$desktop" >"$prefix/.desktop"
        start_server
    fi
) 9>"$prefix/.start-lock"

exec "$wine" "$@"
