#!/usr/bin/env bash
# Runs the cross-built player under wine on an X display (started by the
# caller, e.g. under xvfb-run) and checks it as a student meets it:
#   windows-player-check.sh PLAYER.exe DEMO.exe QUIZORA-PACK OUTPUT-FOLDER
# - the player without a package ends at once;
# - the demo test opens its personal-data window, found by its Russian
#   caption, and a screenshot of it is kept in OUTPUT-FOLDER;
# - one attempt answered by real key presses saves, through "AutoSavePath",
#   the report and the statement that the Linux player writes for the same
#   answers.
# WINEPREFIX must name the prefix to use.
set -euo pipefail

mkdir -p "$4"
player="$(realpath "$1")"
demo="$(realpath "$2")"
pack="$(realpath "$3")"
out="$(realpath "$4")"

. "$(dirname "$0")/wine-session.sh"

# A virtual desktop of wine's own: without a window manager, closing a
# window would otherwise stall for seconds.
run_on_desktop() {
  "$wine" explorer /desktop=quizora,1280x1024 "$@" >/dev/null 2>&1 &
}

echo "The player without a package ends at once..."
if ! timeout 60 "$wine" "$player" >/dev/null 2>&1; then
  fail "the player without a package did not end by itself with status 0"
fi

echo "The demo test opens its personal-data window..."
run_on_desktop "$demo"
form2="$(find_window '^Ввод персональных данных$' 90)" || fail "the personal-data window of the demo did not appear"
sleep 1
xwd -root -silent | convert xwd:- "$out/demo-personal-data.png"
"$wineserver" -k >/dev/null 2>&1 || true
sleep 1

echo "One attempt answered by key presses saves its report and statement..."
results="$out/results"
rm -rf "$results" && mkdir -p "$results"
definition="$out/Физика.ini"
printf '%s\r\n' "[Questions]" "AutoSavePath=Z:${results//\//\\}" "Discipline=Физика" "AvtorName=Иванова" \
  "[1]" "TypeOtvet=1" "Vopros=Единица силы?" "KeyBoard=Ньютон" "Ball=2" >"$definition"
"$pack" build "$definition" --player "$player" -o "$out/Физика.exe" >/dev/null
run_on_desktop "$out/Физика.exe"
form2="$(find_window '^Ввод персональных данных$' 90)" || fail "the personal-data window of the attempt did not appear"
# Places in design pixels of the client area, as in the Linux test. Wine
# draws the frame inside the window: the client area (430 × 270) sits below
# the caption, within equal borders.
eval "$(xdotool getwindowgeometry --shell "$form2")"
border=$(((WIDTH - 430) / 2))
top=$((HEIGHT - 270 - border))
click() { xdotool mousemove --window "$form2" $((border + $1)) $((top + $2)) click 1; sleep 1; }
click 92 122   # into the full-name field
# Wine may miss the first key after xdotool remaps the keyboard for a
# Cyrillic letter: one letter is typed and erased before the name. Letters
# go 100 ms apart, so a busy player reads each before the next remaps.
xdotool type --delay 100 'П'
sleep 0.5
xdotool key BackSpace
xdotool type --delay 100 'Петров Пётр'
click 92 154   # into the group field
xdotool type --delay 100 '9Б'
sleep 0.5
xwd -root -silent | convert xwd:- "$out/attempt-personal-data.png"
click 364 252  # "Начать тестирование"
find_window '^Quizora - \[Физика\]$' 30 >/dev/null || fail "the testing window did not appear"
sleep 1
xdotool type --delay 100 'ньютон'
xdotool key Return

report="$results/Физика_Петров Пётр.txt"
statement="$results/Физика_Петров Пётр.htm"
deadline=$((SECONDS + 30))
while [ ! -s "$statement" ] && [ "$SECONDS" -lt "$deadline" ]; do sleep 0.5; done
sleep 1
xwd -root -silent | convert xwd:- "$out/attempt-results.png"
"$wineserver" -k >/dev/null 2>&1 || true
[ -s "$report" ] || fail "no report was saved"

expected_report="$(printf '%s\r\n' "Результаты тестирования по тесту: Физика" "" "Ф.И.О = Петров Пётр" "Группа = 9Б" "" \
  "Вопрос № 1 = верно ( 100% ) [2]" "" "Количество вопросов = 1" "Верные ответы = 1" "Неверные ответы = 0" "" \
  "Количество баллов = 2" "Баллы в процентах = 100 %" "" "ОЦЕНКА = 5,00" | iconv -f UTF-8 -t CP1251 | base64 -w0)"
[ "$(base64 -w0 <"$report")" = "$expected_report" ] || {
  iconv -f CP1251 -t UTF-8 <"$report" >&2 || true
  fail "the report differs from the Linux player's"
}
# The row's cells, compared with the line ends taken out.
expected_row="<TD>Физика</TD><TD>Физика</TD><TD>Петров Пётр</TD><TD>9Б</TD><TD>1</TD><TD>0</TD><TD>2</TD><TD>5,00</TD><TD>Иванова</TD></TR></TABLE>"
iconv -f CP1251 -t UTF-8 <"$statement" | tr -d '\r\n' | grep -qF "$expected_row" ||
  fail "the statement row differs from the Linux player's"
echo "The Windows player passed its checks; screenshots in $out."
