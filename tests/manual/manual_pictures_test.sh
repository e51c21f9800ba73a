#!/usr/bin/env bash
# The manual's pictures against the windows as the program draws them now.
# Beside each picture NAME.png, NAME.txt names the ui_showcase scene it was
# taken of and describes the pictured window (tests/ui/window_description.h);
# the scene is posed again and its description must be the stored one, the
# picture must be the window's size, every page of the main window must be
# pictured, and every picture must be shown by a page of the manual. The
# scenes run in the Japanese code page that scripts/screenshots takes them in.
#   manual_pictures_test.sh EMULATOR UI_SHOWCASE MANUAL_DIR
set -euo pipefail

EMULATOR=$1
SHOWCASE=$2
MANUAL=$3
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT

problems=0
problem() {
  echo "manual pictures: $*" >&2
  problems=$((problems + 1))
}

# Width and height from the PNG header (IHDR, big-endian, at byte 16).
png_size() {
  od -An -tu1 -j16 -N8 "$1" | awk '{ printf "%dx%d\n", $3 * 256 + $4, $7 * 256 + $8 }'
}

pictures=0
for png in "$MANUAL"/images/*.png; do
  pictures=$((pictures + 1))
  name=$(basename "$png" .png)
  grep -qF "src=\"images/$name.png\"" "$MANUAL"/*.html || problem "$name.png is shown by no page of the manual"
  stored=$MANUAL/images/$name.txt
  if [[ ! -f $stored ]]; then
    problem "$name.png has no description $name.txt: it was not made by scripts/screenshots --manual"
    continue
  fi
  scene=$(sed -n '1s/^scene //p' "$stored")
  size=$(sed -n '2s/^window ".*" \([0-9]*x[0-9]*\)$/\1/p' "$stored")
  [[ $(png_size "$png") == "$size" ]] ||
    problem "$name.png is $(png_size "$png") pixels, the window it describes $size"
  rm -f "$WORK/live.txt"
  timeout 60 env LC_ALL=ja_JP.SJIS "$EMULATOR" "$SHOWCASE" "$scene" --describe "$WORK/live.txt" --end-when-described || true
  if [[ ! -s $WORK/live.txt ]]; then
    problem "$name.png: the scene '$scene' was not posed"
    continue
  fi
  tail -n +2 "$WORK/live.txt" >"$WORK/$name.live"
  if ! diff -u --label "$name.txt (the picture)" --label "the window now" \
      <(tail -n +2 "$stored") "$WORK/$name.live" >&2; then
    problem "$name.png no longer shows the window as the program draws it"
  fi
done
((pictures >= 1)) || problem "no pictures in $MANUAL/images"
for stored in "$MANUAL"/images/*.txt; do
  [[ -f ${stored%.txt}.png ]] || problem "$(basename "$stored") describes no picture"
done

# Every page of the main window, as the windows now show it, in a picture.
pages=$(cat "$WORK"/*.live 2>/dev/null | sed -n '/^page /{s/ shown$//;p}' | sort -u)
[[ -n $pages ]] || problem "no picture shows the main window's pages"
while read -r line; do
  [[ -n $line ]] || continue
  grep -qxF "$line shown" "$WORK"/*.live ||
    problem "the main window's $line has no picture in the manual (MANUAL_PICTURES of scripts/screenshots)"
done <<<"$pages"

if ((problems)); then
  echo "manual pictures: $problems problems; make the pictures anew with scripts/screenshots --manual" >&2
  exit 1
fi
echo "manual pictures: $pictures pictures show the windows as the program draws them"
