#!/usr/bin/env bash
# The program's whole job, worked as a user would: rbtk.exe started under Wine
# on the X display and driven with real key presses and a mouse click
# (xdotool), in a first run of the program:
#   - its main window, its pages, captions and their fit, seen by the probe;
#   - the settings store and the update checker turned on, all four formats
#     with the sample collection's options, 歌詞ファイル生成(&N) pressed and the
#     sample data file chosen; the files written must equal, byte for byte,
#     those that rbtk-generate writes (fixtures/sample_output);
#   - the About box opened from the menu, its version read by the probe;
#   - 終了(&X); then the settings and the update checker's entries as the
#     prefix's registry holds them;
# then the uninstall steps of the manual and the read-me: a second run with
# both options turned off, the rest in the registry as regedit would, after
# which nothing of the program's is left there.
#   rbtk_exe_test.sh WINE RBTK_EXE WINE64 WINDOW_PROBE_EXE
# WINE starts rbtk.exe: wine64, or wine for the 32-bit build. WINE64 runs the
# probe and Wine's registry tools in the same prefix. RBTK_TIMEOUT gives the
# seconds that starting and working the program may take at each step
# (default 30; an emulated 32-bit Wine needs longer).
set -euo pipefail

WINE=$1
RBTK=$(cd "$(dirname "$2")" && pwd)/$(basename "$2")
WINE64=$3
PROBE=$4
HERE=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
ROOT=$(cd "$HERE/../.." && pwd)
SAMPLES=$ROOT/samples
EXPECTED=$HERE/../fixtures/sample_output

TEST_NAME="rbtk.exe"
source "$HERE/program_on_display.sh"
OUT=$WORK/out

# A first start with the update checker installed. The output folders are
# given relative to the program's current folder, OUT, as rbtk-generate was
# given them for the expected files.
"$WINE64" reg delete 'HKCU\Software\Quenwood' /f >/dev/null 2>&1 || true
"$WINE64" reg delete 'HKCU\Software\Upcheck' /f >/dev/null 2>&1 || true
"$WINE64" reg add 'HKCU\Software\Upcheck' /f >/dev/null
mkdir -p "$OUT/cdwords"
cp "$SAMPLES/cdwords/CDWords.ini" "$OUT/cdwords/"

STARTED=$SECONDS
(cd "$OUT" && exec "$WINE" "$RBTK") &
PROGRAM_PID=$!
main_window_shown
echo "rbtk.exe: main window shown $((SECONDS - STARTED))s after the start"
"$WINE64" "$PROBE" main-window || fail "the main window is not as designed"
focus るびてか

# The tab strip has the focus at start; Tab goes on to the three buttons
# below it and into the shown page. Ctrl+Tab shows the next page and leaves
# the focus on the tab strip.
# るびてか共通: FUseRegistry, FUseUpcheck, PathPenorat.
xdotool key --delay 50 Tab Tab Tab Tab space Tab space Tab
penorat=$(wine_path "$SAMPLES/penorat")
xdotool type --delay 20 "$penorat"
# CD-Words: FCDWords, PathCDWords, its 参照, PathCDWordsData.
xdotool key --delay 50 ctrl+Tab Tab Tab Tab Tab space Tab
xdotool type --delay 20 'cdwords'
xdotool key --delay 50 Tab Tab
xdotool type --delay 20 'cdwords\Lyrics'
# DSMP: FDSMP, PathDSMPData, its 参照, FDSMPCreateFolder.
xdotool key --delay 50 ctrl+Tab Tab Tab Tab Tab space Tab
xdotool type --delay 20 'dsmp'
xdotool key --delay 50 Tab Tab space
# Winamp: FWinamp, FWinampEX, PathWinampData, its 参照, FWinampCreateFolder,
# and the name radio buttons, where Tab lands on the chosen one (serial) and
# Left chooses 曲名.
xdotool key --delay 50 ctrl+Tab Tab Tab Tab Tab space Tab space Tab
xdotool type --delay 20 'winamp'
xdotool key --delay 50 Tab Tab space Tab Left
# LRC: FLRC, FLRCGapLines, the encoding radio buttons (UTF-8 chosen),
# PathLRCData.
xdotool key --delay 50 ctrl+Tab Tab Tab Tab Tab space Tab Tab Tab
xdotool type --delay 20 'lrc'

# The keys have all been taken when the window shows every option as given.
options() { "$WINE64" "$PROBE" options | tr -d '\r'; }
GIVEN="FUseRegistry=1
FUseUpcheck=1
PathPenorat=$penorat
FCDWords=1
PathCDWords=cdwords
PathCDWordsData=cdwords\\Lyrics
FDSMP=1
PathDSMPData=dsmp
FDSMPCreateFolder=1
FWinamp=1
FWinampEX=1
PathWinampData=winamp
FWinampCreateFolder=1
FWinampFilenamefromSongs=1
FLRC=1
PathLRCData=lrc
FLRCBeside=0
PathLRCMusic=
FLRCTags=0"
wait_for '[[ $(options) == "$GIVEN" ]]'

# 歌詞ファイル生成(&N) with the mouse: the button's middle stands 79 dialog
# units from the client area's left edge and 14 above its bottom, in a window
# 278 units wide; Wine draws a 3-pixel frame around it.
eval "$(xdotool getwindowgeometry --shell "$MAIN_WINDOW")"
UNIT=$(awk -v w="$WIDTH" 'BEGIN { print (w - 6) / 278 }')
read -r X Y < <(awk -v u="$UNIT" -v h="$HEIGHT" 'BEGIN { printf "%d %d\n", 3 + 79 * u, h - 3 - 14 * u }')
xdotool mousemove --window "$MAIN_WINDOW" "$X" "$Y" click 1

focus るびてかデータファイルを選択
xdotool type --delay 20 "$(wine_path "$SAMPLES/rbtk_sample.dat")"
xdotool key Return

EXPECTED_COUNT=$(find "$EXPECTED" -type f | wc -l)
wait_for '[[ $(find "$OUT" -type f | wc -l) -ge $EXPECTED_COUNT ]]'
# The run is over when its progress dialog has gone.
wait_for '[[ -z $(shown るびてか：歌詞ファイル生成中) ]]'
diff -r "$EXPECTED" "$OUT" || fail "the window wrote other files than rbtk-generate"
echo "rbtk.exe: $EXPECTED_COUNT files of four formats as rbtk-generate writes them"

# ヘルプ(&H), るびてかについて(&A)...; OK closes the box.
focus るびてか
xdotool key --delay 100 alt+h a
wait_for '[[ -n $(shown るびてかについて) ]]'
"$WINE64" "$PROBE" about-box || fail "the About box does not show the program's version"
focus るびてかについて
xdotool key Return
wait_for '[[ -z $(shown るびてかについて) ]]'

# 終了(&X) saves the settings and registers the program once more.
focus るびてか
xdotool key alt+x
wait_for '! kill -0 $PROGRAM_PID 2>/dev/null'
PROGRAM_PID=""

# The registry as Wine's regedit exports it, in UTF-8, one line per value
# under its key, in order of name; the window's position is checked apart
# from the rest, since the window system chose it.
registry() {
  "$WINE64" regedit /E "$(wine_path "$WORK/export.reg")" "HKEY_CURRENT_USER\\Software\\$1"
  iconv -f UTF-16 -t UTF-8 "$WORK/export.reg" | tr -d '\r' | awk '
    /^\[/ { key = $0; next }
    /^"/ { print key " " $0 }' | LC_ALL=C sort
}
version=$(sed -n 's/^project(rbtk VERSION \([0-9.]*\).*/\1/p' "$ROOT/CMakeLists.txt")
IFS=. read -r p1 p2 p3 p4 <<<"$version"
build=$(printf 'dword:%08x' $((p1 * 10000000 + p2 * 100000 + p3 * 1000 + p4)))
exe=$(wine_path "$RBTK")
exe=${exe//\\/\\\\}
penorat=${penorat//\\/\\\\}

settings=$(registry Quenwood)
grep -q '^\[HKEY_CURRENT_USER\\Software\\Quenwood\\rbtk\] "rbtk_Top"=dword:' <<<"$settings" &&
  grep -q '^\[HKEY_CURRENT_USER\\Software\\Quenwood\\rbtk\] "rbtk_Left"=dword:' <<<"$settings" ||
  fail "the window's position was not stored"
diff <(grep -v '"rbtk_\(Top\|Left\)"' <<<"$settings") <(LC_ALL=C sort <<EXPECTED
[HKEY_CURRENT_USER\\Software\\Quenwood\\rbtk] "Path_penorat"="$penorat"
[HKEY_CURRENT_USER\\Software\\Quenwood\\rbtk] "SaveRegistry"=dword:00000001
[HKEY_CURRENT_USER\\Software\\Quenwood\\rbtk] "Upcheck"=dword:00000001
[HKEY_CURRENT_USER\\Software\\Quenwood\\rbtk] "Version"=$build
[HKEY_CURRENT_USER\\Software\\Quenwood\\rbtk\\CDWords] "Make"=dword:00000001
[HKEY_CURRENT_USER\\Software\\Quenwood\\rbtk\\CDWords] "Path"="cdwords"
[HKEY_CURRENT_USER\\Software\\Quenwood\\rbtk\\CDWords] "WordOut"="cdwords\\\\Lyrics"
[HKEY_CURRENT_USER\\Software\\Quenwood\\rbtk\\LRC] "Beside"=dword:00000000
[HKEY_CURRENT_USER\\Software\\Quenwood\\rbtk\\LRC] "GapLines"=dword:00000001
[HKEY_CURRENT_USER\\Software\\Quenwood\\rbtk\\LRC] "MusicFolder"=""
[HKEY_CURRENT_USER\\Software\\Quenwood\\rbtk\\LRC] "ReplaceOthers"=dword:00000000
[HKEY_CURRENT_USER\\Software\\Quenwood\\rbtk\\LRC] "SYLT"=dword:00000000
[HKEY_CURRENT_USER\\Software\\Quenwood\\rbtk\\LRC] "Tags"=dword:00000000
[HKEY_CURRENT_USER\\Software\\Quenwood\\rbtk\\LRC] "Make"=dword:00000001
[HKEY_CURRENT_USER\\Software\\Quenwood\\rbtk\\LRC] "NameTemplate"="{album}\\\\{track2} {title}"
[HKEY_CURRENT_USER\\Software\\Quenwood\\rbtk\\LRC] "ShiftJIS"=dword:00000000
[HKEY_CURRENT_USER\\Software\\Quenwood\\rbtk\\LRC] "WordOut"="lrc"
[HKEY_CURRENT_USER\\Software\\Quenwood\\rbtk\\DSMP] "CreateFolder"=dword:00000001
[HKEY_CURRENT_USER\\Software\\Quenwood\\rbtk\\DSMP] "FilenamefromSongs"=dword:00000000
[HKEY_CURRENT_USER\\Software\\Quenwood\\rbtk\\DSMP] "Make"=dword:00000001
[HKEY_CURRENT_USER\\Software\\Quenwood\\rbtk\\DSMP] "Prefix"="TRACK"
[HKEY_CURRENT_USER\\Software\\Quenwood\\rbtk\\DSMP] "WordOut"="dsmp"
[HKEY_CURRENT_USER\\Software\\Quenwood\\rbtk\\Winamp] "CreateFolder"=dword:00000001
[HKEY_CURRENT_USER\\Software\\Quenwood\\rbtk\\Winamp] "FilenamefromSongs"=dword:00000001
[HKEY_CURRENT_USER\\Software\\Quenwood\\rbtk\\Winamp] "Make"=dword:00000001
[HKEY_CURRENT_USER\\Software\\Quenwood\\rbtk\\Winamp] "MakeEX"=dword:00000001
[HKEY_CURRENT_USER\\Software\\Quenwood\\rbtk\\Winamp] "Prefix"="TRACK"
[HKEY_CURRENT_USER\\Software\\Quenwood\\rbtk\\Winamp] "WordOut"="winamp"
EXPECTED
) || fail "the settings store holds other values than the window had"

# The maker's constant texts are checked by the window tests; here, that
# they are there.
diff <(registry Upcheck | sed 's/^\(.*rbtk@example.com\] "Author"\)=".*"$/\1=.../') <(LC_ALL=C sort <<EXPECTED
[HKEY_CURRENT_USER\\Software\\Upcheck\\rbtk@example.com] "Author"=...
[HKEY_CURRENT_USER\\Software\\Upcheck\\rbtk@example.com] "DisplayHost"="http://www.example.com/"
[HKEY_CURRENT_USER\\Software\\Upcheck\\rbtk@example.com] "InfoURL"="http://www.example.com/tarnik/zode/update.inf"
[HKEY_CURRENT_USER\\Software\\Upcheck\\rbtk@example.com\\rbtk.dat] "Build"=dword:00000003
[HKEY_CURRENT_USER\\Software\\Upcheck\\rbtk@example.com\\rbtk.dat] "DisplayName"="るびてかデータファイル"
[HKEY_CURRENT_USER\\Software\\Upcheck\\rbtk@example.com\\rbtk.dat] "DistinctName"="るびてかデータファイル"
[HKEY_CURRENT_USER\\Software\\Upcheck\\rbtk@example.com\\rbtk.dat] "FilePath"="$exe"
[HKEY_CURRENT_USER\\Software\\Upcheck\\rbtk@example.com\\rbtk.exe] "Build"=$build
[HKEY_CURRENT_USER\\Software\\Upcheck\\rbtk@example.com\\rbtk.exe] "DisplayName"="るびてか実行ファイル"
[HKEY_CURRENT_USER\\Software\\Upcheck\\rbtk@example.com\\rbtk.exe] "DistinctName"="るびてか実行ファイル"
[HKEY_CURRENT_USER\\Software\\Upcheck\\rbtk@example.com\\rbtk.exe] "FilePath"="$exe"
EXPECTED
) || fail "the update checker's entries are not those of this program"
echo "rbtk.exe: settings and update checker entries stored as the window had them"

# The uninstall steps of the manual and the read-me, as a user takes them.
# 1. In the program: both options off, then 終了(&X).
(cd "$OUT" && exec "$WINE" "$RBTK") &
PROGRAM_PID=$!
main_window_shown
wait_for '[[ $(options) == "$GIVEN" ]]'
focus るびてか
xdotool key --delay 50 Tab Tab Tab Tab space Tab space
BOTH_OFF=$'FUseRegistry=0\nFUseUpcheck=0'
wait_for '[[ $(options | head -2) == "$BOTH_OFF" ]]'
xdotool key alt+x
wait_for '! kill -0 $PROGRAM_PID 2>/dev/null'
PROGRAM_PID=""

# 2. and 3. In regedit: the data file's entry, then the maker's key and
# Quenwood where nothing else is left below them.
maker=$(sed -n 's/^#define RBTK_MAKER_MAILBOX "\(.*\)"$/\1/p' "$ROOT/product/product_info.h")
# The keys directly below KEY, as reg query lists them after KEY's values.
subkeys() { "$WINE64" reg query "$1" | tr -d '\r' | KEY=$1 awk 'index($0, ENVIRON["KEY"] "\\") == 1' | wc -l; }
"$WINE64" reg delete "HKEY_CURRENT_USER\\Software\\Upcheck\\$maker\\rbtk.dat" /f >/dev/null
for key in "HKEY_CURRENT_USER\\Software\\Upcheck\\$maker" 'HKEY_CURRENT_USER\Software\Quenwood'; do
  if "$WINE64" reg query "$key" >/dev/null 2>&1 && [[ $(subkeys "$key") -eq 0 ]]; then
    "$WINE64" reg delete "$key" /f >/dev/null
  fi
done

# Nothing of the program's is left: no key of its own, no value below the
# update checker's key, which is the update checker's and stays.
"$WINE64" regedit /E "$(wine_path "$WORK/all.reg")" HKEY_CURRENT_USER
left=$(iconv -f UTF-16 -t UTF-8 "$WORK/all.reg" | tr -d '\r' |
  grep -i -e 'Software\\Quenwood' -e "Software\\\\Upcheck\\\\" -e 'るびてか' || true)
[[ -z $left ]] || fail "the uninstall steps leave behind:"$'\n'"$left"
"$WINE64" reg query 'HKCU\Software\Upcheck' >/dev/null 2>&1 || fail "the update checker's own key was removed"
echo "rbtk.exe: the uninstall steps leave nothing of the program's in the registry"
