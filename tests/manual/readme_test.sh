#!/usr/bin/env bash
# The read-me against the program and the manual's start page, so that what a
# user reads before the manual opens says the same:
#   - its "■ るびてかとは" names every output format of the program's format
#     table (engine/output_formats.cpp) and of the start page's first list;
#   - its "■ 必要なもの" names every requirement that the start page lists
#     under 必要なもの (each item's bold name);
#   - its "■ アンインストール" names every registry key that the manual's
#     uninstall steps (start.html) name.
#   readme_test.sh README SOURCE_DIR
# README is UTF-8: docs/readme.txt itself, or the shipped Shift-JIS file
# converted (scripts/check-release).
set -euo pipefail

README=$1
SRC=$2
MANUAL=$SRC/docs/manual

problems=0
problem() {
  echo "readme: $*" >&2
  problems=$((problems + 1))
}

# The lines of the read-me's section that starts with "■ TITLE", up to the next.
section() { tr -d '\r' <"$README" | awk -v title="■ $1" '/^■ / { inside = ($0 == title) } inside'; }
# The bold names of the list items of the HTML between two patterns (sed addresses).
bold_items() { sed -n "$1,$2p" "$3" | sed -n 's:^<li><b>\([^<]*\)</b>.*:\1:p'; }

expect_named() {  # SECTION WHAT NAME...
  local title=$1 what=$2 text name
  text=$(section "$title")
  [[ -n $text ]] || { problem "has no section ■ $title"; return; }
  shift 2
  for name in "$@"; do
    grep -qF -- "$name" <<<"$text" || problem "■ $title does not name the $what $name"
  done
}

mapfile -t program_formats < <(sed -n 's/^ *{"\([^"]*\)", &Settings::F[A-Za-z]*, .*/\1/p' "$SRC/engine/output_formats.cpp")
((${#program_formats[@]} >= 4)) || problem "only ${#program_formats[@]} formats found in engine/output_formats.cpp"
mapfile -t page_formats < <(bold_items '/^<h1>/' '/^<h2>/' "$MANUAL/index.html")
((${#page_formats[@]} >= ${#program_formats[@]})) ||
  problem "the start page lists ${#page_formats[@]} formats, the program has ${#program_formats[@]}"
expect_named るびてかとは "output format" "${program_formats[@]}" "${page_formats[@]}"

mapfile -t requirements < <(bold_items '/^<h2>必要なもの<\/h2>/' '/^<h2>使い方/' "$MANUAL/index.html")
((${#requirements[@]} >= 4)) || problem "only ${#requirements[@]} requirements found on the start page"
expect_named 必要なもの requirement "${requirements[@]}"

mapfile -t keys < <(sed -n '/<a name="uninstall">/,/^<h2>/p' "$MANUAL/start.html" |
  grep -o 'HKEY_CURRENT_USER\\[^」）< ]*' | sort -u)
((${#keys[@]} >= 2)) || problem "only ${#keys[@]} registry keys found in start.html's uninstall steps"
# The read-me is filled in by scripts/fill-product-texts; the source still
# holds the placeholders.
if grep -q '@MAKER_MAIL@' "$README"; then
  expect_named アンインストール "registry key" "${keys[@]}"
else
  mail=$(sed -n 's/^#define RBTK_MAKER_MAILBOX "\(.*\)"$/\1/p' "$SRC/product/product_info.h")
  expect_named アンインストール "registry key" "${keys[@]//@MAKER_MAIL@/$mail}"
fi

((problems == 0)) || exit 1
echo "readme: ${#page_formats[@]} formats, ${#requirements[@]} requirements and ${#keys[@]} registry keys named"
