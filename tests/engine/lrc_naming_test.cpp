/*
 * Runs LRCFileStem over tables of templates and values and compares the path it returns, folders
 * included and extension left off, with the expected text. The first test keeps one disc and track
 * and varies the template; the second keeps one template with six fields and varies the values.
 */
#include "lrc_naming.h"

#include <gtest/gtest.h>

namespace rbtk {
namespace {

TEST(LRCFileStem, FillsTheFieldsOfTheTemplate) {
  const DiscInfo disc{"AB01", "First Album", "", "", "Sample Artist"};
  const TrackInfo track{"2", "Rain?", "", ""};
  const std::pair<const char*, const char*> cases[] = {
      {kDefaultLRCNameTemplate, "First Album\\02 Rain？"},
      {"{disc}\\{track}", "AB01\\2"},
      {"{artist}\\{album}\\{track2}. {title}", "Sample Artist\\First Album\\02. Rain？"},
      {"{title}{title}", "Rain？Rain？"},
      {"{unknown}\\{track2", "{unknown}\\{track2"},  // used as written
      {"表{track}ソ", "表2ソ"},                       // second bytes are no separators
      {"", ""},
  };
  for (const auto& [nameTemplate, stem] : cases) {
    EXPECT_EQ(LRCFileStem(nameTemplate, disc, track), stem) << nameTemplate;
  }
}

// Every value goes through the file-name replacement; an empty one takes the
// disc key or the track number.
TEST(LRCFileStem, ValuesAreNamesAndNeverEmpty) {
  // The bars are template text and come out unchanged, so each value can be told by its place.
  // {track2} pads "1" to "01" but leaves "123" and "A"; a backslash or ".." inside a value passes
  // through.
  const std::string all = "{disc}|{album}|{artist}|{track}|{track2}|{title}";
  const struct {
    DiscInfo disc;
    TrackInfo track;
    const char* stem;
  } cases[] = {
      {{"AB01", "", "", "", ""}, {"07", "", "", ""}, "AB01|AB01|AB01|07|07|07"},
      {{"A:1", "a/b", "", "", "c*d"}, {"1", "e<f>", "", ""}, "A：1|a／b|c＊d|1|01|e＜f＞"},
      {{"AB01", "x", "", "", "y"}, {"123", "z", "", ""}, "AB01|x|y|123|123|z"},
      {{"AB01", "x", "", "", "y"}, {"A", "z", "", ""}, "AB01|x|y|A|A|z"},
      {{"AB01", "x\\y", "", "", ""}, {"1", "..", "", ""}, "AB01|x\\y|AB01|1|01|.."},
  };
  for (const auto& c : cases) EXPECT_EQ(LRCFileStem(all, c.disc, c.track), c.stem) << c.stem;
}

}  // namespace
}  // namespace rbtk
