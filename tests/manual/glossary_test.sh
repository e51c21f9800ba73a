#!/usr/bin/env bash
# The words of the glossary page (docs/manual/glossary.html) against the texts
# that are ours to choose: the manual's pages, the read-me and rbtk-generate's
# --help. Each row names a word that the glossary replaced and the word used
# instead; the window's captions and the messages keep their own words, so a
# row's pattern leaves out the captions and messages that contain it.
#   glossary_test.sh SOURCE_DIR
set -euo pipefail

SRC=$1
# The glossary itself names the words it replaced.
TEXTS=()
for page in "$SRC"/docs/manual/*.html; do
  [[ $page == */glossary.html ]] || TEXTS+=("$page")
done
TEXTS+=("$SRC/docs/readme.txt" "$SRC/cli/command_line.cpp")

# avoided word (a Perl pattern)  |  the glossary's word
RULES=(
  'ディスクのキー|識別名'
  'ディスクの識別名|識別名'
  'トラック番号|曲番号'
  '(?<!データを)出力するフォルダ|出力先のフォルダ'
  '(?<!「)出力フォルダ(?!の外を指す名前です)|出力先のフォルダ'
  '消去の行|消去のタグ'
  'ＣＤのタイトル(?!。)|アルバム名'
  'ディスクごと|ＣＤごと'
  '時刻のタグ|タイムタグ'
  '新しい版を推奨|新しいバージョンを推奨'
  '原因とすること|原因と対処'
  'すべきこと|対処'
  '知っている版|対応している版'
  '必ず必要|必須'
  '(?<!（)[０-９]+(?!ミリ秒単位)|半角の数字'
)

problems=0
grep -q '<h1>用語</h1>' "$SRC/docs/manual/glossary.html" || { echo "glossary: no page 用語" >&2; problems=1; }
grep -qx ' *glossary.html' "$SRC/docs/manual/contents.txt" || { echo "glossary: not in the contents" >&2; problems=1; }
for rule in "${RULES[@]}"; do
  avoided=${rule%|*}
  used=${rule#*|}
  if found=$(grep -nP -- "$avoided" "${TEXTS[@]}"); then
    echo "glossary: say $used, not:" >&2
    printf '%s\n' "${found//"$SRC/"/}" | cut -c1-160 >&2
    problems=$((problems + 1))
  fi
done
((problems == 0)) || exit 1
echo "glossary: ${#RULES[@]} replaced words kept out of ${#TEXTS[@]} texts"
