#include "listed_discs.h"

#include <charconv>

#include "cp932_unicode.h"
#include "data_file_interpreter.h"
#include "decimal_number.h"

namespace rbtk {
namespace {

// A text of the data file in UTF-8, up to its first character that has no
// Unicode form: enough to compare a title, never a reason to stop.
std::string Utf8Title(const std::string& cp932) {
  std::string utf8;
  AppendUtf8FromCp932(cp932, utf8);
  return utf8;
}

// Decimal digits and nothing else ("01", "12"); 0 for any other number.
int TrackNumber(const std::string& text) {
  unsigned number = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, number);
  if (error != std::errc() || stop != end || number > 0x7FFFFFFFu) return 0;
  return static_cast<int>(number);
}

}  // namespace

bool DiscLister::BeginDisc(const DiscInfo& disc, const FormatOptions&) {
  discs_.push_back(ListedDisc{disc, Utf8Title(disc.title), {}, Utf8Title(disc.artist)});
  return true;
}

void DiscLister::BeginTrack(const DiscInfo&, const TrackInfo& track, const FormatOptions&) {
  discs_.back().tracks.push_back(ListedTrack{track, TrackNumber(track.number), Utf8Title(track.title), false});
}

void DiscLister::AddCue(const Cue& cue) {
  ListedTrack& track = discs_.back().tracks.back();
  track.hasCues = true;
  // As the writers read it.
  if (!cue.text.empty()) track.lastLineStart = ParseDecimal(cue.start) * 10LL;
}

bool ListDiscs(const std::string& path, const GenerationSettings& settings, RunHost& host, bool& abortRequested,
               std::vector<ListedDisc>& discs) {
  DiscLister lister(discs);
  return Run(path, settings, {&lister}, host, abortRequested);
}

}  // namespace rbtk
