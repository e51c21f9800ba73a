#!/usr/bin/env bash
# The built manual against what the program opens in it: every help context
# number of engine/help_contexts.h has a page in ui/help_topics.cpp, and that
# page, the viewer's page and each keyword's page are in rbtk.chm; the index
# leads from each keyword to the page the program opens for it; every link
# and picture of the pages is in the file; the file is a Japanese help file
# whose pages are Shift-JIS.
#   manual_topics_test.sh RBTK_CHM SOURCE_DIR
set -euo pipefail

CHM=$1
SRC=$2
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT

problems=0
problem() {
  echo "manual: $*" >&2
  problems=$((problems + 1))
}

chmls --no-page --name-only list "$CHM" 2>/dev/null | sed -n 's:^/\([^#$:][^ ]*\)$:\1:p' | sort >"$WORK/files"
[[ -s $WORK/files ]] || { echo "manual: $CHM lists no files" >&2; exit 1; }
in_manual() { grep -qxF "$1" "$WORK/files"; }

# The pages of help_topics.cpp, as "NAME PAGE" lines.
sed -n 's/^ *{\(k[A-Za-z]*\), "\([a-z_]*\.html\)"},$/\1 \2/p' "$SRC/ui/help_topics.cpp" >"$WORK/pages"
page_of() { awk -v name="$1" '$1 == name { print $2 }' "$WORK/pages"; }

contexts=0
while read -r name number; do
  contexts=$((contexts + 1))
  page=$(page_of "$name")
  if [[ -z $page ]]; then
    problem "help context $number ($name) has no page in ui/help_topics.cpp"
  elif ! in_manual "$page"; then
    problem "help context $number ($name): $page is not in the manual"
  fi
done < <(sed -n 's/^constexpr int \(kHelp[A-Za-z]*\) = \([0-9]*\);.*/\1 \2/p' "$SRC/engine/help_contexts.h")
((contexts >= 13)) || problem "only $contexts help context numbers found in engine/help_contexts.h"

viewer=$(sed -n 's/^inline constexpr char kViewerTopic\[\] = "\(.*\)";$/\1/p' "$SRC/ui/help_topics.h")
in_manual "$viewer" || problem "the viewer's page '$viewer' is not in the manual"

chmls extractall "$CHM" "$WORK/manual" >/dev/null 2>&1
iconv -f CP932 -t UTF-8 "$WORK/manual/rbtk.hhk" >"$WORK/index" || problem "the index is not Shift-JIS"
keywords=0
while read -r name page; do
  [[ $name == kHelp* ]] && continue
  keywords=$((keywords + 1))
  keyword=$(sed -n "s/^inline constexpr char $name\\[\\] = \"\\(.*\\)\";\$/\\1/p" "$SRC/ui/help_topics.h")
  in_manual "$page" || problem "the page $page of keyword '$keyword' is not in the manual"
  grep -qF "<param name=\"Name\" value=\"$keyword\"><param name=\"Local\" value=\"$page\">" "$WORK/index" ||
    problem "the index does not lead from '$keyword' to $page"
done <"$WORK/pages"
((keywords >= 1)) || problem "no keyword pages found in ui/help_topics.cpp"

# Every page: Shift-JIS, with a title; every link and picture in the file.
for page in $(grep '\.html$' "$WORK/files"); do
  text=$(iconv -f CP932 -t UTF-8 "$WORK/manual/$page") || { problem "$page is not Shift-JIS"; continue; }
  grep -q '<title>[^<]' <<<"$text" || problem "$page has no title"
  for target in $(grep -o -E '(href|src)="[^"#:]+' <<<"$text" | sed 's/^[a-z]*="//' | sort -u); do
    in_manual "$target" || problem "$page refers to $target, which is not in the manual"
  done
done

# Into a file first: grep -q would stop reading at its match, and chmls,
# writing on into the closed pipe, would fail the pipeline now and then.
chmls printsystem "$CHM" >"$WORK/system" 2>/dev/null
grep -qaE 'LCID from HHP file *: *1041' "$WORK/system" ||
  problem "the manual is not marked Japanese (language 0x411)"
grep -qaE 'Default topic from \[options\] *:index.html' "$WORK/system" ||
  problem "the manual does not open on index.html"

((problems == 0)) || exit 1
echo "manual: $contexts help context numbers, the viewer's page and $keywords keyword(s) have their pages;" \
  "$(grep -c '\.html$' "$WORK/files") pages"
