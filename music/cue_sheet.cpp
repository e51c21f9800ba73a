#include "cue_sheet.h"

#include <algorithm>
#include <charconv>

#include "disc_toc.h"

namespace rbtk {
namespace {

// The rest of `line` after `command` and the spaces after it, where the
// line is that command.
bool After(std::string_view line, std::string_view command, std::string_view& rest) {
  if (line.substr(0, command.size()) != command || line.size() == command.size() || line[command.size()] != ' ') {
    return false;
  }
  rest = line.substr(std::min(line.find_first_not_of(' ', command.size()), line.size()));
  return true;
}

// What a command names: in double quotes, else up to the next space
// (`toSpace`, as a file's name is followed by its kind) or the line's end.
std::string Quoted(std::string_view rest, bool toSpace) {
  if (!rest.empty() && rest.front() == '"') {
    const std::size_t close = rest.find('"', 1);
    return close == std::string_view::npos ? std::string() : std::string(rest.substr(1, close - 1));
  }
  return std::string(toSpace ? rest.substr(0, rest.find(' ')) : rest);
}

// The whole number at the start of `text`, which moves past it; false
// where there is none or it is larger than `largest`.
bool Number(std::string_view& text, int largest, int& number) {
  const auto [stop, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  if (error != std::errc() || stop == text.data() || number < 0 || number > largest) return false;
  text.remove_prefix(static_cast<std::size_t>(stop - text.data()));
  return true;
}

// The number at the start of `text` after `separator`, as Number.
bool NumberAfter(std::string_view& text, char separator, int largest, int& number) {
  if (text.empty() || text.front() != separator) return false;
  text.remove_prefix(1);
  return Number(text, largest, number);
}

// "mm:ss:ff", minutes, seconds and frames, in frames; -1 where it is not one.
long long FramesOf(std::string_view time) {
  int minutes = 0;
  int seconds = 0;
  int frames = 0;
  if (!Number(time, 999, minutes) || !NumberAfter(time, ':', 59, seconds) || !NumberAfter(time, ':', 74, frames)) {
    return -1;
  }
  return (minutes * 60LL + seconds) * 75 + frames;
}

}  // namespace

CueSheet ReadCueSheet(std::string_view text) {
  CueSheet sheet;
  // Where the next TITLE and PERFORMER go: the album's until the first
  // TRACK, then the last track's; nowhere after a track that is not one or
  // a FILE line.
  std::string* title = &sheet.title;
  std::string* performer = &sheet.performer;
  CueTrack* track = nullptr;
  for (std::size_t start = 0; start < text.size();) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    std::string_view line = text.substr(start, end - start);
    start = end + 1;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    line.remove_prefix(std::min(line.find_first_not_of(" \t"), line.size()));
    std::string_view rest;
    int number = 0;
    if (After(line, "REM DISCID", rest) && sheet.discId.empty()) {
      sheet.discId = CddbIdAtStart(rest);
    } else if (After(line, "FILE", rest)) {
      // What follows belongs to the tracks of this file.
      if (track) title = performer = nullptr;
      track = nullptr;
      if (std::string name = Quoted(rest, true); !name.empty()) sheet.files.push_back({std::move(name), {}});
    } else if (After(line, "TRACK", rest)) {
      track = !sheet.files.empty() && Number(rest, 99, number) ? &sheet.files.back().tracks.emplace_back() : nullptr;
      if (track) track->number = number;
      title = track ? &track->title : nullptr;
      performer = track ? &track->performer : nullptr;
    } else if (After(line, "INDEX", rest)) {
      if (track && Number(rest, 99, number) && number == 1) {
        track->start = FramesOf(rest.substr(std::min(rest.find_first_not_of(' '), rest.size())));
      }
    } else if (After(line, "TITLE", rest)) {
      if (title) *title = Quoted(rest, false);
    } else if (After(line, "PERFORMER", rest)) {
      if (performer) *performer = Quoted(rest, false);
    }
  }
  return sheet;
}

std::vector<CueTrack> ImageTracksOf(const CueFile& file, long long lengthInFrames) {
  if (file.tracks.size() < 2) return {};
  for (std::size_t t = 0; t < file.tracks.size(); ++t) {
    const CueTrack& track = file.tracks[t];
    const bool inOrder =
        t == 0 ? track.start >= 0 : track.number > file.tracks[t - 1].number && track.start > file.tracks[t - 1].start;
    if (!inOrder || track.start >= lengthInFrames) return {};
  }
  return file.tracks;
}

}  // namespace rbtk
