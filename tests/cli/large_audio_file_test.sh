#!/usr/bin/env bash
# The lyrics written into the tag of an audio file of a gigabyte, by the
# generator given as arguments (run through an emulator where one is
# needed): the shipped 32-bit program has 2 GiB of address space, and a file
# held whole in memory (or four times, as a tag library's save can) does not
# fit. The file is the test library's first FLAC file, grown to 1 GiB after
# its frames (a hole, which costs no disk until the program's copy is
# written); it has no room for the lyrics in its tag, so the run streams a
# new copy of it. After the run its tag holds the lyrics and every byte after
# the tag is as it was; a second run finds them there and writes nothing.
# Natively the run's peak memory is also measured, against 64 MiB.
#   large_audio_file_test.sh GENERATOR-COMMAND...
set -euo pipefail

HERE=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
fail() { echo "large audio file: $*" >&2; exit 1; }

# One album of the test library, without its hand-made LRC file.
"$HERE/../music/make_music_library" "$WORK/library" >/dev/null
ALBUM='星野みなと/はじまりの海'
mkdir -p "$WORK/music/$ALBUM"
cp "$WORK/library/$ALBUM"/*.flac "$WORK/music/$ALBUM/"
FILE="$WORK/music/$ALBUM/01 - 潮風のうた.flac"
truncate -s 1G "$FILE"

# Where the sound starts: after "fLaC" and the metadata blocks.
sound_start() {
  /usr/bin/python3 - "$1" <<'PY'
import sys
with open(sys.argv[1], "rb") as f:
    assert f.read(4) == b"fLaC"
    while True:
        header = f.read(4)
        f.seek(int.from_bytes(header[1:], "big"), 1)
        if header[0] & 0x80:
            break
    print(f.tell())
PY
}
before_start=$(sound_start "$FILE")
cp --sparse=always "$FILE" "$WORK/original.flac"

# The generator's own paths, as it takes them: relative, from the work folder.
run() { (cd "$WORK" && "$@" --quiet --source "$HERE/../../samples/penorat" --lrc-beside music --lrc-tags \
  "$HERE/../../samples/rbtk_sample.dat" >"$WORK/stdout.txt" 2>"$WORK/stderr.txt"); }
peak=""
if [[ -x /usr/bin/time && $1 != *wine* ]]; then
  run /usr/bin/time -f %M -o "$WORK/peak.txt" "$@" || fail "the run failed: $(cat "$WORK/stderr.txt")"
  peak=$(cat "$WORK/peak.txt")
else
  run "$@" || fail "the run failed: $(cat "$WORK/stderr.txt")"
fi
[[ ! -s $WORK/stderr.txt ]] || fail "the run warned: $(cat "$WORK/stderr.txt")"

after_start=$(sound_start "$FILE")
size=$(stat -c %s "$FILE")
(( size - after_start == 1073741824 - before_start )) || fail "the sound is $((size - after_start)) bytes, not $((1073741824 - before_start))"
cmp -s -i "$before_start:$after_start" "$WORK/original.flac" "$FILE" || fail "a byte after the tag changed"
# As mutagen reads it (FFmpeg gives up on the gigabyte of zeros).
lyrics=$(/usr/bin/python3 -c 'import sys, mutagen.flac; print(mutagen.flac.FLAC(sys.argv[1]).get("lyrics"))' "$FILE")
[[ $lyrics == *'[re:るびてか'* ]] || fail "the tag holds no lyrics of this program's: $lyrics"

stamp=$(stat -c '%i %Y %s' "$FILE")
run "$@" || fail "the second run failed: $(cat "$WORK/stderr.txt")"
[[ $(stat -c '%i %Y %s' "$FILE") == "$stamp" ]] || fail "the second run wrote the file again"

echo "large audio file: the lyrics written into a FLAC file of 1 GiB${peak:+, peak memory $((peak / 1024)) MiB}"
if [[ -n $peak ]] && ((peak > 64 * 1024)); then fail "peak memory $((peak / 1024)) MiB, more than 64 MiB"; fi
