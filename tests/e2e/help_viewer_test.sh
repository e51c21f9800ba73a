#!/usr/bin/env bash
# rbtk.exe's help requests reaching Wine's HTML Help viewer, worked as a user
# does with key presses (xdotool): F1 on each page, the help menu, the Help
# buttons of the messages of a run (a data file that needs a newer program,
# one that recommends one, a missing CDWords.ini), and F1 on a message
# without a Help button (a file that is no data file). Wine's viewer
# shows no pages here (its HTML engine is switched off), so what is checked
# is that its window opens and what it was asked to open: Wine's own trace of
# hhctrl.ocx names the command, the window it belongs to and the page it
# navigates to, in rbtk.chm beside rbtk.exe. The program runs in another
# working folder, which has no manual. Each viewer is closed (Alt+F4) before
# the next request, which gives the focus back to the window below it.
#   help_viewer_test.sh WINE RBTK_EXE SAMPLES_DIR WINE64 WINDOW_PROBE_EXE
# WINE64 runs the probe, which shows the windows when the test fails.
set -euo pipefail

WINE=$1
RBTK=$(realpath "$2")
SAMPLES=$(cd "$3" && pwd)
WINE64=$4
PROBE=$(realpath "$5")

TEST_NAME="help viewer"
source "$(dirname "${BASH_SOURCE[0]}")/program_on_display.sh"
on_failure() { grep -a -E 'HtmlHelpW|navigate_url' "$TRACE" 2>/dev/null | tail -20 >&2; }

TRACE=$WORK/trace
MANUAL=$(wine_path "$(dirname "$RBTK")/rbtk.chm")
opened=0
# Waits until the viewer has been asked for one more thing than before, and
# checks that it was `page` of the manual beside rbtk.exe (or, for a page
# "HH_DISPLAY_TOC" or "HH_DISPLAY_INDEX", that command on the manual).
expect_viewer() {
  local page=$1
  opened=$((opened + 1))
  wait_for '[[ $(grep -a -c "HtmlHelpW" "$TRACE") -ge $opened ]]'
  local request
  request=$(grep -a "HtmlHelpW" "$TRACE" | sed -n "${opened}p")
  case $page in
    HH_DISPLAY_*)
      grep -qF "L\"${MANUAL//\\/\\\\}\", command=$page" <<<"$request" || fail "asked for '$request', not $page"
      ;;
    *)
      grep -qF "L\"${MANUAL//\\/\\\\}::/$page\", command=HH_DISPLAY_TOPIC" <<<"$request" ||
        fail "asked for '$request', not $page"
      wait_for "grep -a -q 'navigate_url L\"mk:@MSITStore:${MANUAL//\\/\\\\\\\\}::/$page\"' \"\$TRACE\""
      ;;
  esac
  # Every viewer belongs to the main window, also one that a message box
  # asked for, so that it stays when the message box closes.
  [[ $(sed -n 's/.*HtmlHelpW (\([0-9A-F]*\),.*/\1/p' <<<"$request") == "$CALLER" ]] ||
    fail "the viewer does not belong to the main window: $request"
  viewer_shown_then_closed
}

shown_windows() { xdotool search --onlyvisible --name . 2>/dev/null | wc -l; }

# Presses keys that ask for help, counting the windows shown before and
# noting the window that has the keys.
ask() {
  BEFORE=$(shown_windows)
  ASKED_FROM=$(foreground)
  xdotool key --delay 150 "$@"
}

# The viewer's window appears on top of the program's windows and takes the
# keys; Alt+F4 closes it again, and the window below takes them once more.
VIEWER=$'HH Parent\t'
viewer_shown_then_closed() {
  wait_for '[[ $(shown_windows) -gt $BEFORE ]]'
  wait_for '[[ $(foreground) == "$VIEWER"* ]]'
  keep_x_focus
  xdotool key alt+F4
  wait_for '[[ $(shown_windows) -eq $BEFORE ]]'
  focus "${ASKED_FROM#*$'\t'}"
}

# A message box: the keys that ask for its page (F1, or the Help button: Tab
# to the last button and Space), then Esc.
help_in_message() {
  local caption=$1 page=$2
  shift 2
  focus "$caption"
  ask "$@"
  expect_viewer "$page"
  xdotool key Escape
  wait_for "[[ -z \$(shown '$caption') ]]"
}

# Data files that want a newer program than this one.
LC_ALL=C sed 's/^NecessaryExeVersion=.*/NecessaryExeVersion=99.0.0.0/' "$SAMPLES/rbtk_sample.dat" >"$WORK/rbtk_need.dat"
LC_ALL=C sed 's/^RecommendExeVersion=.*/RecommendExeVersion=99.0.0.0/' "$SAMPLES/rbtk_sample.dat" >"$WORK/rbtk_recommend.dat"
printf 'no data file\r\n' >"$WORK/rbtk_broken.dat"

# The source disc and Winamp output come from the settings store, emptied
# of what earlier tests stored there, so that no typing precedes the runs;
# with the store switched off, closing the program deletes them again.
settings_key='HKCU\Software\Quenwood\rbtk'
"$WINE" reg delete "$settings_key" /f >/dev/null 2>&1 || true
stored() { "$WINE" reg add "$settings_key$1" /v "$2" /t "$3" /d "$4" /f >/dev/null; }
stored '' Path_penorat REG_SZ "$(wine_path "$SAMPLES/penorat")"
for flag in SaveRegistry Upcheck; do stored '' "$flag" REG_DWORD 0; done
for edge in rbtk_Top rbtk_Left; do stored '' "$edge" REG_DWORD 100; done
stored '' Version REG_DWORD 10006073
stored '\Winamp' WordOut REG_SZ "$(wine_path "$WORK/winamp")"
stored '\Winamp' Prefix REG_SZ TRACK
stored '\Winamp' Make REG_DWORD 1
for flag in MakeEX CreateFolder FilenamefromSongs; do stored '\Winamp' "$flag" REG_DWORD 0; done

cd "$WORK"
WINEDEBUG=trace+htmlhelp "$WINE" "$RBTK" 2>"$TRACE" &
PROGRAM_PID=$!
main_window_shown
focus 'るびてか'
# The main window's handle, as the trace writes it: the first request's.
ask F1
wait_for 'grep -a -q "HtmlHelpW" "$TRACE"'
CALLER=$(grep -a -m1 "HtmlHelpW" "$TRACE" | sed 's/.*HtmlHelpW (\([0-9A-F]*\),.*/\1/')

# F1 on the tab strip of each page: the tab strip has the focus at start,
# and Ctrl+Tab leaves it there.
for page in page_common page_cdwords page_dsmp page_winamp page_lrc; do
  [[ $page == page_common ]] || { xdotool key ctrl+Tab; ask F1; }
  expect_viewer "$page.html"
  [[ $(grep -a -c "HtmlHelpW" "$TRACE") -eq $opened ]] || fail "F1 asked more than once"
done

# The help menu: 目次(&C), トピックの検索(&S), and ヘルプの使い方 below them.
ask alt+h c
expect_viewer HH_DISPLAY_TOC
ask alt+h s
expect_viewer HH_DISPLAY_INDEX
ask alt+h Down Down Down Return
expect_viewer viewer.html

run_data_file() {
  focus 'るびてか'
  xdotool key alt+n
  focus 'るびてかデータファイルを選択'
  xdotool type --delay 20 "$(wine_path "$WORK/$1")"
  xdotool key Return
}

# Needs a newer program: the error (OK, Help), then where to get it (OK, Help).
run_data_file rbtk_need.dat
help_in_message 'エラー' msg_program_too_old.html Tab space
help_in_message '情報' msg_where_to_get.html Tab space
# Recommends a newer program: the warning (Abort, Ignore, Help); Esc does
# not ignore it, so where to get it follows.
run_data_file rbtk_recommend.dat
help_in_message '警告' msg_newer_recommended.html Tab Tab space
help_in_message '情報' msg_where_to_get.html Tab space
# No data file: the error has OK alone, and F1 opens its page all the same.
run_data_file rbtk_broken.dat
help_in_message 'エラー' msg_data_file.html F1
# CD-Words output with a folder that has no CDWords.ini: the error (OK, Help).
# The tab strip has the focus, on the last page.
focus 'るびてか'
xdotool key --delay 50 ctrl+Tab ctrl+Tab
xdotool key --delay 50 Tab Tab Tab Tab space Tab
xdotool type --delay 20 'Z:\nowhere'
xdotool key alt+n
help_in_message 'エラー' msg_no_cdwords_ini.html Tab space

focus 'るびてか'
xdotool key alt+x
wait_for '! kill -0 $PROGRAM_PID 2>/dev/null'
PROGRAM_PID=""
[[ -z $(ls -A "$WORK/winamp" 2>/dev/null) ]] || fail "a run that the version messages stopped wrote files"
echo "help viewer: $opened requests reached the viewer with their pages of $MANUAL"
