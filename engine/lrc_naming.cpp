/*
 * Walks the name template once from left to right, swapping each field found in a table for the
 * disc's or track's text and copying everything else unchanged.
 */
#include "lrc_naming.h"

#include <array>

#include "output_naming.h"
#include "sjis_text.h"

namespace rbtk {
namespace {

// A track number of one decimal digit gets a leading zero.
std::string TwoDigits(const std::string& number) {
  // Only a lone digit is padded: "7" becomes "07", while "12", "A" and an empty number pass
  // through.
  bool digit = number.size() == 1 && number[0] >= '0' && number[0] <= '9';
  return digit ? "0" + number : number;
}

struct NameField {
  const char* name;  // with its braces
  bool ofTrack;      // empty: the track number stands in, else the disc key
  std::string (*value)(const DiscInfo&, const TrackInfo&);
};

// The closing brace is part of each name, so "{track}" cannot match at the start of "{track2}" and
// the order of the rows does not matter.
const std::array<NameField, 6> kNameFields{{
    {"{disc}", false, [](const DiscInfo& disc, const TrackInfo&) { return disc.key; }},
    {"{album}", false, [](const DiscInfo& disc, const TrackInfo&) { return disc.title; }},
    {"{artist}", false, [](const DiscInfo& disc, const TrackInfo&) { return disc.artist; }},
    {"{track}", true, [](const DiscInfo&, const TrackInfo& track) { return track.number; }},
    {"{track2}", true, [](const DiscInfo&, const TrackInfo& track) { return TwoDigits(track.number); }},
    {"{title}", true, [](const DiscInfo&, const TrackInfo& track) { return track.title; }},
}};

}  // namespace

std::string LRCFileStem(const std::string& nameTemplate, const DiscInfo& disc, const TrackInfo& track) {
  std::string stem;
  std::string_view text = nameTemplate;
  for (std::size_t pos = 0; pos < text.size();) {
    const NameField* field = nullptr;
    for (const NameField& candidate : kNameFields) {
      if (text.compare(pos, std::string_view(candidate.name).size(), candidate.name) == 0) field = &candidate;
    }
    if (!field) {
      // Steps by whole characters, because "{" (7B) can be the second byte of a double-byte
      // character and must not start a field there.
      std::size_t length = CharLength(text, pos);
      stem.append(text, pos, length);
      pos += length;
      continue;
    }
    std::string value = field->value(disc, track);
    // The number stands in unpadded: an empty {title} on track "7" gives "7", not "07".
    if (value.empty()) value = field->ofTrack ? track.number : disc.key;
    stem += TitleToFileName(value);
    // Moves past the field in the template, so braces inside an inserted value are never expanded.
    pos += std::string_view(field->name).size();
  }
  return stem;
}

}  // namespace rbtk
