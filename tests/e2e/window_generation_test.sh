#!/usr/bin/env bash
# The shipped program's whole job, worked as a user would: rbtk.exe started
# under Wine on the X display, driven with real key presses and a mouse click
# (xdotool). It types the source disc, turns Winamp output on, types an
# output folder, presses 歌詞ファイル生成(&N) and chooses the sample data
# file; the files that appear must equal those rbtk-generate writes with the
# same options.
#   window_generation_test.sh WINE RBTK_EXE RBTK_GENERATE_EXE SAMPLES_DIR
set -euo pipefail

WINE=$1
RBTK=$2
GENERATE=$3
SAMPLES=$(cd "$4" && pwd)

TEST_NAME="window generation"
source "$(dirname "${BASH_SOURCE[0]}")/program_on_display.sh"

# The reference, by the command-line generator with the same options.
"$WINE" "$GENERATE" --quiet --source "$(wine_path "$SAMPLES/penorat")" \
  --winamp-out "$(wine_path "$WORK/expected")" "$(wine_path "$SAMPLES/rbtk_sample.dat")" >/dev/null
[[ -n $(ls -A "$WORK/expected") ]] || fail "rbtk-generate wrote nothing"

"$WINE" "$RBTK" &
PROGRAM_PID=$!
wait_for 'xdotool search --onlyvisible --name "^るびてか\$" >/dev/null'
WINDOW=$(xdotool search --onlyvisible --name '^るびてか$' | head -1)
xdotool windowfocus --sync "$WINDOW"
sleep 0.5

# The tab strip has the focus at start; Tab then goes to the three buttons
# below it and on into the shown page: FUseRegistry, FUseUpcheck, PathPenorat.
xdotool key --delay 50 Tab Tab Tab Tab Tab Tab
xdotool type --delay 20 "$(wine_path "$SAMPLES/penorat")"
# Ctrl+Tab on to the Winamp page, which leaves the focus on the tab strip;
# FWinamp, FWinampEX and the output folder follow the buttons there.
xdotool key --delay 50 ctrl+Tab ctrl+Tab ctrl+Tab
xdotool key --delay 50 Tab Tab Tab Tab space Tab Tab
xdotool type --delay 20 "$(wine_path "$WORK/winamp")"

# 歌詞ファイル生成(&N) with the mouse: the button's middle stands 79 dialog
# units from the client area's left edge and 14 above its bottom, in a window
# 278 units wide; Wine draws a 3-pixel frame around it.
eval "$(xdotool getwindowgeometry --shell "$WINDOW")"
UNIT=$(awk -v w="$WIDTH" 'BEGIN { print (w - 6) / 278 }')
read -r X Y < <(awk -v u="$UNIT" -v h="$HEIGHT" 'BEGIN { printf "%d %d\n", 3 + 79 * u, h - 3 - 14 * u }')
xdotool mousemove --window "$WINDOW" "$X" "$Y" click 1

wait_for 'xdotool search --onlyvisible --name "^るびてかデータファイルを選択\$" >/dev/null'
DIALOG=$(xdotool search --onlyvisible --name '^るびてかデータファイルを選択$' | head -1)
xdotool windowfocus --sync "$DIALOG"
sleep 0.5
xdotool type --delay 20 "$(wine_path "$SAMPLES/rbtk_sample.dat")"
xdotool key Return

EXPECTED_COUNT=$(find "$WORK/expected" -type f | wc -l)
wait_for '[[ $(find "$WORK/winamp" -type f 2>/dev/null | wc -l) -ge $EXPECTED_COUNT ]]'
# The run is over when its progress dialog has gone; then 終了(&X) closes
# the main window.
wait_for '! xdotool search --onlyvisible --name "^るびてか：歌詞ファイル生成中\$" >/dev/null'
sleep 0.5
xdotool windowfocus --sync "$WINDOW"
xdotool key alt+x
wait_for '! kill -0 $PROGRAM_PID 2>/dev/null'
PROGRAM_PID=""

diff -r "$WORK/expected" "$WORK/winamp" || fail "the window wrote other files than rbtk-generate"
echo "window generation: $EXPECTED_COUNT Winamp files as rbtk-generate writes them"
