#include "match_example.h"

namespace rbtk::test {

MatchExample MakeMatchExample() {
  MatchExample example;
  LibraryMatch& match = example.match;
  match.groups = {
      {L"ぺのらと Café\\Disc 1", u8"ぺのらとの歌", 1, {0, 1, 2}, {0}, DiscMatchedBy::Titles},
      {L"Other Album", "Other Album", 0, {3}, {}, DiscMatchedBy::Titles},
  };
  match.rows = {
      {0, 0, {{0, 0, TrackMatchedBy::NumberAndTitle, true}}},
      {0, 1, {{1, 0, TrackMatchedBy::NumberAndTitle, true}}},
      {0, 2, {{2, 0, TrackMatchedBy::NumberOnly, false}}},
      {0, 3, {}},
  };
  example.table = {
      {"ぺのらとの歌", "1", "はじまりの朝", L"ぺのらと Café\\Disc 1\\01 - はじまりの朝.flac", "曲番号と曲名", 0, 0, true,
       false},
      {"ぺのらとの歌", "2", "カフェの午後", L"ぺのらと Café\\Disc 1\\02 - カフェの午後♡.flac", "曲番号と曲名", 1, 0,
       true, false},
      {"ぺのらとの歌", "3", "夜の川", L"ぺのらと Café\\Disc 1\\03 - Track 3.flac", "曲番号だけ（曲名が違います）", 2, 0,
       true, true},
      {"ぺのらとの歌", "4", "さよならの歌", L"", "見つかりません", 3, 0, false, false},
  };
  example.albums = {{L"Other Album", "どのディスクにも当てはまりません"}};
  return example;
}

}  // namespace rbtk::test
