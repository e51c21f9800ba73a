#!/usr/bin/env bash
# LRC files beside the user's own audio files, from rbtk.exe as a user works
# it (xdotool keys and clicks), over the test music library that
# tests/music/make_music_library makes (its header says what it holds):
#   - the sample collection's source, LRC on with 「音楽ファイルの隣に置く」,
#     「音楽ファイルのタグに書き込む」 and the music folder typed in, no output
#     folder; 歌詞ファイル生成(&N) and the sample data file;
#   - the match dialog, whose lists the probe reads: every track of the
#     sample collection with every audio file that serves it, ticked, and
#     below them the album folder that serves none and the files that the
#     scan passed over; キャンセル writes nothing;
#   - the same run again, 生成開始: beside each ticked audio file of a track
#     with cues, the LRC file that rbtk-generate writes for that track
#     (fixtures/sample_output), under the audio file's own name; nothing else;
#     the hand-made LRC file unchanged, and named by the warning that follows;
#     in each ticked audio file's lyrics tag, the text of its track's LRC file,
#     as mutagen reads it (tests/music/audio_fingerprint);
#   - ファイル－るびてかが書いた歌詞を消す from the menu: the question counts
#     the LRC files and tags written, OK removes them and leaves the hand-made
#     LRC file; the tags hold no lyrics again.
#   lrc_beside_test.sh WINE RBTK_EXE WINE64 WINDOW_PROBE_EXE
# WINE starts rbtk.exe: wine64, or wine for the 32-bit build. WINE64 runs the
# probe and Wine's registry tool in the same prefix. RBTK_TIMEOUT gives the
# seconds that each step may take (default 30; an emulated 32-bit Wine needs
# longer). Wine gives files their Unicode names under a UTF-8 locale only
# (LC_ALL=C.UTF-8).
set -euo pipefail

WINE=$1
RBTK=$(cd "$(dirname "$2")" && pwd)/$(basename "$2")
WINE64=$3
PROBE=$4
HERE=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
SAMPLES=$(cd "$HERE/../../samples" && pwd)
EXPECTED_LRC=$HERE/../fixtures/sample_output/lrc

TEST_NAME="LRC files beside"
source "$HERE/program_on_display.sh"

probe() { "$WINE64" "$PROBE" "$@" | tr -d '\r'; }

MUSIC=$WORK/music
"$HERE/../music/make_music_library" "$MUSIC" || fail "make_music_library failed"
HAND_MADE='星野みなと/はじまりの海/01 - 潮風のうた.lrc'
hand_made=$(md5sum <"$MUSIC/$HAND_MADE")
# The lyrics in the tags of the audio file $1, as mutagen reads them, and
# the text of the LRC file $1 as such lyrics: each a JSON list.
lyrics_of() { "$HERE/../music/audio_fingerprint" "$1" | sed -n 's/^lyrics //p'; }
as_lyrics() {
  python3 -c 'import json, sys; print(json.dumps([open(sys.argv[1], encoding="utf-8").read()], ensure_ascii=False))' "$1"
}
# Every LRC file under the music folder, relative to it; links are not
# followed, so each file is named once.
lrc_files() { (cd "$MUSIC" && find . -name '*.lrc' | sed 's|^\./||' | LC_ALL=C sort); }

# The match as the dialog must show it: each track of the sample collection
# with each audio file that serves it (the found ones ticked), in the order of
# the disc, the track and the file's path, with the tag that each gets and
# its route (the FLAC and M4A files have room for the lyrics). One name is
# in NFD, as another system wrote it.
nfd=$(python3 -c 'import sys, unicodedata; print(unicodedata.normalize("NFD", sys.argv[1]))' '01 街角＊ラプソディ.ogg')
EXPECTED_TRACKS="track	1	はじまりの海	01	潮風のうた	MP3\\はじまりの海\\星野みなと - はじまりの海 - 01 - 潮風のうた.mp3	ディスクIDが一致（CDDB DiscID）：曲番号と曲名／タグ：USLT（ID3v2.4、UTF-8）、写しを作って入れ替え
track	1	はじまりの海	01	潮風のうた	星野みなと\\はじまりの海\\01 - 潮風のうた.flac	ディスクIDが一致（DISCID）：曲番号と曲名／タグ：LYRICS、その場で書き込み
track	1	はじまりの海	02	Instrumental	MP3\\はじまりの海\\星野みなと - はじまりの海 - 02 - Instrumental.MP3	ディスクIDが一致（CDDB DiscID）：曲番号と曲名／タグ：USLT（ID3v2.4、UTF-8）
track	1	はじまりの海	02	Instrumental	星野みなと\\はじまりの海\\02 - Instrumental.flac	ディスクIDが一致（DISCID）：曲番号と曲名／タグ：LYRICS
track	1	はじまりの海	03	What's \"Blue\"? / Part 1	MP3\\はじまりの海\\星野みなと - はじまりの海 - 03 - What's Blue - Part 1.mp3	ディスクIDが一致（CDDB DiscID）：曲番号と曲名／タグ：USLT（ID3v2.4、UTF-8）、写しを作って入れ替え
track	1	はじまりの海	03	What's \"Blue\"? / Part 1	星野みなと\\はじまりの海\\03 - What's 'Blue' - Part 1.flac	ディスクIDが一致（DISCID）：曲番号と曲名／タグ：LYRICS、その場で書き込み
track	1	夜明けの街角	01	街角*ラプソディ	Café ♡\\夜明けの街角 🌅\\01 - 街角♡ラプソディ.mp3	アルバム名が一致：曲番号と曲名／タグ：USLT（ID3v2.3、UTF-16）、写しを作って入れ替え
track	1	夜明けの街角	01	街角*ラプソディ	Opus\\はじまりの海\\01 - 街角＊ラプソディ.opus	ディスクIDが一致（CDDB DiscID）：曲番号と曲名／タグ：LYRICS、写しを作って入れ替え
track	1	夜明けの街角	01	街角*ラプソディ	星野みなと\\夜明けの街角\\1-01 街角_ラプソディ.m4a	ディスクIDが一致（DISCID）：曲番号と曲名／タグ：MP4 の lyr、その場で書き込み
track	1	夜明けの街角	01	街角*ラプソディ	未整理\\夜明けの街角\\$nfd	アルバム名が一致：曲番号と曲名／タグ：LYRICS、写しを作って入れ替え
track	1	夜明けの街角	02	表と裏 <ソロ>	Café ♡\\夜明けの街角 🌅\\02 - 表と裏 (ソロ) 🎤.mp3	アルバム名が一致：曲番号と曲名／タグ：USLT（ID3v2.3、UTF-16）、写しを作って入れ替え
track	1	夜明けの街角	02	表と裏 <ソロ>	Opus\\はじまりの海\\02 - 表と裏 ＜ソロ＞.opus	ディスクIDが一致（CDDB DiscID）：曲番号と曲名／タグ：LYRICS、写しを作って入れ替え
track	1	夜明けの街角	02	表と裏 <ソロ>	星野みなと\\夜明けの街角\\1-02 表と裏 _ソロ_.m4a	ディスクIDが一致（DISCID）：曲番号と曲名／タグ：MP4 の lyr、その場で書き込み
track	1	夜明けの街角	02	表と裏 <ソロ>	未整理\\夜明けの街角\\02 表と裏 ＜ソロ＞.ogg	アルバム名が一致：曲番号と曲名／タグ：LYRICS、写しを作って入れ替え"
# Below, the album folder that serves no disc and the files that the scan
# passed over; Wine leaves a link that leads nowhere (gone.flac, loop.mp3)
# out of its folder's listing.
EXPECTED_ALBUMS="album	その他\\ゆかいな仲間 - がらくた箱	どのＣＤとも一致しません
album	壊れたファイル\\cut short.flac	音楽ファイルとして読めません
album	壊れたファイル\\empty.m4a	音楽ファイルとして読めません
album	壊れたファイル\\no permission.ogg	音楽ファイルとして読めません
album	壊れたファイル\\not audio.mp3	音楽ファイルとして読めません
album	壊れたファイル\\上へ	上のフォルダか自分自身を指すリンクです"

# Shows the match dialog: 歌詞ファイル生成(&N), the sample data file, and the
# scan behind the progress dialog.
open_match_dialog() {
  focus るびてか
  xdotool key alt+n
  focus るびてかデータファイルを選択
  xdotool type --delay 20 "$(wine_path "$SAMPLES/rbtk_sample.dat")"
  xdotool key Return
  focus 'るびてか：音楽ファイルとの対応'
}

# Reads the shown match dialog and checks its lists.
check_match_dialog() {
  local shown_rows
  shown_rows=$(probe match-dialog) || fail "the probe could not read the match dialog"
  diff <(grep '^track' <<<"$shown_rows") <(printf '%s\n' "$EXPECTED_TRACKS") ||
    fail "the match dialog's track list is not the match of the test library"
  diff <(grep '^album' <<<"$shown_rows") <(printf '%s\n' "$EXPECTED_ALBUMS") ||
    fail "the match dialog's list below is not the album that serves no CD and the files passed over"
  MATCH_ROWS=$shown_rows
}

# Clicks a button of the match dialog where the window system shows it.
click_match_button() {
  local place
  place=$(probe match-dialog-button "$1") || fail "the match dialog has no button $1"
  xdotool mousemove $place click 1
}

"$WINE64" reg delete 'HKCU\Software\Quenwood' /f >/dev/null 2>&1 || true
(cd "$WORK" && exec "$WINE" "$RBTK") &
PROGRAM_PID=$!
main_window_shown
focus るびてか

# The tab strip has the focus at start; Tab goes on to the three buttons
# below it and into the shown page, and Ctrl+Tab shows the next page and
# leaves the focus on the tab strip.
# るびてか共通: PathPenorat, after FUseRegistry and FUseUpcheck.
xdotool key --delay 50 Tab Tab Tab Tab Tab Tab
penorat=$(wine_path "$SAMPLES/penorat")
xdotool type --delay 20 "$penorat"
# LRC: FLRC; FLRCGapLines, the encoding, PathLRCData left empty, its 参照,
# the name template and its 既定に戻す passed; FLRCBeside, FLRCTags,
# PathLRCMusic.
xdotool key --delay 50 ctrl+Tab ctrl+Tab ctrl+Tab ctrl+Tab Tab Tab Tab Tab space
xdotool key --delay 50 Tab Tab Tab Tab Tab Tab Tab space Tab space Tab
music=$(wine_path "$MUSIC")
xdotool type --delay 20 "$music"
GIVEN="PathPenorat=$penorat
FLRC=1
PathLRCData=
FLRCBeside=1
PathLRCMusic=$music
FLRCTags=1"
options() { probe options | grep -E '^(PathPenorat|FLRC|PathLRCData|FLRCBeside|PathLRCMusic|FLRCTags)='; }
wait_for '[[ $(options) == "$GIVEN" ]]'

STARTED=$SECONDS
open_match_dialog
echo "$TEST_NAME: match dialog shown $((SECONDS - STARTED))s after the data file was chosen"
check_match_dialog
echo "$TEST_NAME: the match dialog lists every track of the sample collection with its $(grep -c '^track' <<<"$MATCH_ROWS") audio files"
click_match_button cancel
wait_for '[[ -z $(shown "るびてか：音楽ファイルとの対応") ]]'

# The window takes 歌詞ファイル生成(&N) only while no run is under way: once
# the match dialog is back, a run that キャンセル started would have written
# its files.
open_match_dialog
[[ $(lrc_files) == "$HAND_MADE" ]] || fail "キャンセル wrote LRC files:"$'\n'"$(lrc_files)"
[[ $(md5sum <"$MUSIC/$HAND_MADE") == "$hand_made" ]] || fail "キャンセル changed the hand-made LRC file"
echo "$TEST_NAME: キャンセル wrote nothing"
check_match_dialog
click_match_button start

# The run ends with the warning about the hand-made LRC file, which it left
# alone.
focus 警告
message=$(probe message) || fail "the probe could not read the warning"
hand_made_shown=$(wine_path "$MUSIC/$HAND_MADE")
grep -qxF "$hand_made_shown" <<<"$message" && grep -qF 'るびてかが作ったものではないので、置き換えませんでした' <<<"$message" ||
  fail "the warning does not name the hand-made LRC file:"$'\n'"$message"
xdotool key Return
wait_for '[[ -z $(shown 警告) ]]'

# Each ticked row of a track with cues has its LRC file beside its audio
# file, the one that rbtk-generate writes for the track; but the hand-made
# one stays as it was.
expected_files=""
tagged=()
while IFS=$'\t' read -r _ tick disc track _ file _; do
  [[ $tick == 1 ]] || continue
  file=${file//\\//}
  lrc=${file%.*}.lrc
  same=("$EXPECTED_LRC/$disc/$track "*.lrc)
  [[ -f ${same[0]} ]] || continue  # a track without cues gets no LRC file
  expected_files+=$lrc$'\n'
  [[ $(lyrics_of "$MUSIC/$file") == "$(as_lyrics "${same[0]}")" ]] || fail "the lyrics tag of $file is not its track's"
  tagged+=("$file")
  [[ $lrc == "$HAND_MADE" ]] && continue
  [[ -f $MUSIC/$lrc ]] || fail "no LRC file beside $file"
  cmp -s "${same[0]}" "$MUSIC/$lrc" || fail "$lrc is not ${same[0]#"$EXPECTED_LRC/"} as rbtk-generate writes it"
done < <(grep '^track' <<<"$MATCH_ROWS")
diff <(lrc_files) <(printf '%s' "$expected_files" | LC_ALL=C sort) || fail "生成開始 wrote other LRC files than the ticked rows"
[[ $(md5sum <"$MUSIC/$HAND_MADE") == "$hand_made" ]] || fail "生成開始 replaced the hand-made LRC file"
written=$(($(lrc_files | wc -l) - 1))
echo "$TEST_NAME: 生成開始 wrote $written LRC files beside the ticked audio files, as rbtk-generate writes them, and left the hand-made one alone; ${#tagged[@]} lyrics tags"

# The way back, from the menu: ファイル－るびてかが書いた歌詞を消す asks about
# what the run wrote, and OK removes that and nothing else.
focus るびてか
xdotool key --delay 100 alt+f r
focus 警告
message=$(probe message) || fail "the probe could not read the question"
grep -qF "るびてかが書いた歌詞（LRC ファイル $written 個、タグ ${#tagged[@]} 個）" <<<"$message" &&
  grep -qF 'これらを消しますか？' <<<"$message" || fail "the question does not count what the run wrote:"$'\n'"$message"
xdotool key Return
focus 情報
message=$(probe message) || fail "the probe could not read the report"
grep -qF "LRC ファイル $written 個とタグ ${#tagged[@]} 個の歌詞を消しました" <<<"$message" ||
  fail "the report does not count what was removed:"$'\n'"$message"
xdotool key Return
wait_for '[[ -z $(shown 情報) ]]'
[[ $(lrc_files) == "$HAND_MADE" ]] || fail "the removal left other LRC files:"$'\n'"$(lrc_files)"
[[ $(md5sum <"$MUSIC/$HAND_MADE") == "$hand_made" ]] || fail "the removal changed the hand-made LRC file"
for file in "${tagged[@]}"; do
  [[ $(lyrics_of "$MUSIC/$file") == "[]" ]] || fail "the removal left the lyrics tag of $file"
done
echo "$TEST_NAME: the menu's removal took the $written LRC files and ${#tagged[@]} lyrics tags away again and left the hand-made LRC file"

focus るびてか
xdotool key alt+x
wait_for '! kill -0 $PROGRAM_PID 2>/dev/null'
PROGRAM_PID=""
