# What the tests that work rbtk.exe on the X display share; sourced after
# setting TEST_NAME, WINE64 and PROBE (the loader that runs window_probe.exe
# in the program's prefix, and its path). WORK is a temporary folder,
# removed at exit together with the program whose process is PROGRAM_PID,
# if it still runs. A test may define on_failure to show more when it fails.
#
# A failure shows what the screen showed: the probe's view of every window
# and its controls, and a picture of the X display, saved as a PNG file (xwd
# of x11-apps, convert of imagemagick) into the folder RBTK_SCREENSHOT_DIR,
# else the temporary folder; the log names the file.

WORK=$(mktemp -d)
PROGRAM_PID=""
cleanup() {
  if [[ -n $PROGRAM_PID ]] && kill -0 "$PROGRAM_PID" 2>/dev/null; then kill "$PROGRAM_PID" || true; fi
  rm -rf "$WORK"
}
trap cleanup EXIT

# Linux paths as Wine names them: drive Z: is the root.
wine_path() { printf 'Z:%s' "${1//\//\\}"; }

# The X window of a shown window whose caption is NAME, if there is one.
shown() { xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -1; }

# "CLASS<TAB>CAPTION" of the window that Windows gives the keys to (its
# foreground window), as the probe sees it; nothing from a probe that hangs.
foreground() { timeout -k 5 20 "$WINE64" "$PROBE" foreground </dev/null | tr -d '\r'; }

# Keys. X sends each key to the X window that has its input focus, and Wine
# hands it on to Windows' foreground window, whichever of the program's X
# windows it came to. Wine gives X's focus to each window that the program
# brings to the foreground; but when a window that has it closes, X's focus
# falls to no window of Wine's, and Wine may then leave Windows without a
# foreground window, which only the program can end (with no window manager,
# Wine takes no foreground from X's focus). So X's focus is kept on the main
# window, which stays while the program runs, and keys wait until the
# program has brought the window that is to take them to the foreground:
# before then, they would go to the window that had them before.

# Notes the X window of the program's main window once it is shown.
main_window_shown() {
  wait_for '[[ -n $(shown るびてか) ]]'
  MAIN_WINDOW=$(shown るびてか)
}

# Gives X's input focus to the main window.
keep_x_focus() {
  xdotool windowfocus --sync "$MAIN_WINDOW" || fail "X would not give the input focus to the main window"
}

# Gives the keys to the shown window NAME.
focus() {
  wait_for "[[ -n \$(shown '$1') ]]"
  wait_for "[[ \$(foreground) == *\$'\\t''$1' ]]"
  keep_x_focus
}

# Each look at the screen is given up after this many seconds: the program
# may be hung, and Wine under load is slow to start the probe.
SCREEN_LOOK_SECONDS=40

# The probe's view of the windows and a picture of the display, on stderr.
# Nothing here ends the test: the failure that asked for it is what counts.
show_screen() {
  echo "$TEST_NAME: the windows as the probe sees them:" >&2
  local status=0
  timeout -k 5 "$SCREEN_LOOK_SECONDS" "$WINE64" "$PROBE" windows 2>&1 </dev/null | tr -d '\r' | sed 's/^/  /' >&2 ||
    status=$?
  if ((status == 124 || status == 137)); then
    echo "$TEST_NAME: the probe did not finish within ${SCREEN_LOOK_SECONDS}s" >&2
  elif ((status != 0)); then
    echo "$TEST_NAME: the probe ended with status $status" >&2
  fi
  if [[ -z ${DISPLAY:-} ]]; then
    echo "$TEST_NAME: no picture of the screen: no X display" >&2
  elif ! command -v xwd >/dev/null || ! command -v convert >/dev/null; then
    echo "$TEST_NAME: no picture of the screen: xwd (x11-apps) or convert (imagemagick) is not installed" >&2
  else
    local folder=${RBTK_SCREENSHOT_DIR:-${TMPDIR:-/tmp}}
    local picture
    picture=$folder/$(basename "$0" .sh)-$(date +%Y%m%d-%H%M%S)-$$.png
    if mkdir -p "$folder" &&
      timeout -k 5 "$SCREEN_LOOK_SECONDS" sh -c 'xwd -root -silent | convert xwd:- "$1"' sh "$picture" </dev/null; then
      echo "$TEST_NAME: the screen at the failure: $picture" >&2
    else
      echo "$TEST_NAME: no picture of the screen: xwd or convert failed (into $picture)" >&2
    fi
  fi
}

# Ends the test with its failure message, repeated after what the screen
# showed so that it stays the last word of the log.
fail() {
  echo "$TEST_NAME: $*" >&2
  if declare -F on_failure >/dev/null; then on_failure || true; fi
  show_screen || true
  echo "$TEST_NAME: FAILED: $*" >&2
  exit 1
}

# Waits up to RBTK_TIMEOUT seconds (default 30; an emulated 32-bit Wine
# needs longer) for `condition` to hold.
wait_for() {
  local until=$((SECONDS + ${RBTK_TIMEOUT:-30}))
  while ((SECONDS < until)); do
    if eval "$1"; then return 0; fi
    sleep 0.1
  done
  fail "gave up waiting for: $1"
}
