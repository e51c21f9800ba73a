// The sample collection's LRC files as a real reader sees them: FFmpeg's LRC
// demuxer turns each into SubRip, and the subtitles must be the cues that
// the CD-Words files of the same collection list (start, end and text as the
// data file gives them), in time order, each ended by the next cue or, where
// the words pause, by its own end. It reads them so with either line end: the
// UTF-8 files' LF, and CR LF, which the Shift-JIS choice keeps.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "ffmpeg_output.h"
#include "ini_file.h"
#include "platform/posix_text.h"
#include "test_folder.h"

namespace rbtk {
namespace {

namespace fs = std::filesystem;
using testing::FFmpegOutput;

const fs::path kSampleOutput = RBTK_SAMPLE_OUTPUT;

// A copy of `lrc` in `folder` with CR LF for each LF.
fs::path WithCrLf(const fs::path& lrc, const testing::TestFolder& folder) {
  std::ostringstream bytes;
  bytes << std::ifstream(lrc, std::ios::binary).rdbuf();
  std::string crLf;
  for (char ch : bytes.str()) crLf += ch == '\n' ? std::string("\r\n") : std::string(1, ch);
  folder.Write("crlf.lrc", crLf);
  return folder.Native("crlf.lrc");
}

// FFmpeg's lines end in LF alone: a CR left is one that it read as part of a
// text.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

struct Subtitle {
  long long start;  // milliseconds
  long long end;
  std::string text;
  bool operator==(const Subtitle& other) const {
    return start == other.start && end == other.end && text == other.text;
  }
};

std::ostream& operator<<(std::ostream& out, const Subtitle& s) {
  return out << s.start << "-" << s.end << " \"" << s.text << "\"";
}

long long Milliseconds(const std::string& time) {  // hh:mm:ss,mmm
  int h, m, s, ms;
  EXPECT_EQ(std::sscanf(time.c_str(), "%d:%d:%d,%d", &h, &m, &s, &ms), 4) << time;
  return ((h * 60LL + m) * 60 + s) * 1000 + ms;
}

// Number, "start --> end", one line of text (empty for a line with only a
// tag), a blank line.
std::vector<Subtitle> ParseSubRip(const std::string& srt) {
  std::vector<std::string> lines = Lines(srt);
  std::vector<Subtitle> subtitles;
  for (std::size_t i = 0; i + 1 < lines.size();) {
    if (lines[i].empty()) {
      ++i;
      continue;
    }
    const std::string& times = lines[i + 1];
    std::size_t arrow = times.find(" --> ");
    EXPECT_NE(arrow, std::string::npos) << times;
    Subtitle subtitle{Milliseconds(times.substr(0, arrow)), Milliseconds(times.substr(arrow + 5)), ""};
    if (i + 2 < lines.size()) subtitle.text = lines[i + 2];
    subtitles.push_back(subtitle);
    i += 3;
  }
  return subtitles;
}

std::map<std::string, std::string> Metadata(const fs::path& lrc) {
  std::map<std::string, std::string> values;
  for (const std::string& line : Lines(FFmpegOutput(lrc, "ffmetadata"))) {
    std::size_t equals = line.find('=');
    if (equals != std::string::npos) values[line.substr(0, equals)] = line.substr(equals + 1);
  }
  return values;
}

std::string Utf8(const std::string& shiftJis) {
  std::string utf8;
  EXPECT_TRUE(Recode("UTF-8", "CP932", shiftJis, utf8));
  return utf8;
}

struct Cue {
  long long start, end;  // hundredths
  std::string text;      // UTF-8
};

// The subtitles that the cues must give: each cue from its start until the
// next cue starts, or, where it ends before that (or is the last), until its
// end, where an empty subtitle stands for the line with only the end's tag.
std::vector<Subtitle> Expected(std::vector<Cue> cues) {
  std::stable_sort(cues.begin(), cues.end(), [](const Cue& a, const Cue& b) { return a.start < b.start; });
  std::vector<Subtitle> subtitles;
  for (std::size_t i = 0; i < cues.size(); ++i) {
    bool pause = i + 1 == cues.size() || cues[i].end < cues[i + 1].start;
    long long until = pause ? cues[i].end : cues[i + 1].start;
    subtitles.push_back({cues[i].start * 10, until * 10, cues[i].text});
    if (pause) subtitles.push_back({cues[i].end * 10, i + 1 == cues.size() ? cues[i].end * 10 : cues[i + 1].start * 10, ""});
  }
  return subtitles;
}

TEST(LRCReader, FFmpegReadsEveryLRCFileOfTheSampleCollectionAsItsCues) {
  // Every LRC file by the header tags that FFmpeg reads from it.
  std::vector<std::pair<fs::path, std::map<std::string, std::string>>> lrcFiles;
  for (const auto& lrc : fs::recursive_directory_iterator(kSampleOutput / "lrc")) {
    if (lrc.is_regular_file()) lrcFiles.emplace_back(lrc.path(), Metadata(lrc.path()));
  }
  testing::TestFolder folder;
  std::size_t tracks = 0;
  std::size_t files = 0;
  for (const auto& entry : fs::directory_iterator(kSampleOutput / "cdwords" / "Lyrics")) {
    std::string enginePath = entry.path().string();
    std::replace(enginePath.begin(), enginePath.end(), '/', '\\');
    IniFile disc(enginePath);
    std::string album = Utf8(disc.ReadString("Info", "Title", ""));
    for (const std::string& number : disc.ReadSectionKeys("Title")) {
      std::vector<std::string> keys = disc.ReadSectionKeys("Words" + number);
      if (keys.empty()) continue;  // no lyrics, no LRC file
      ++tracks;
      std::vector<Cue> cues;
      for (const std::string& key : keys) {
        std::string value = disc.ReadString("Words" + number, key, "");
        std::size_t first = value.find(',');
        std::size_t second = value.find(',', first + 1);
        cues.push_back({std::stoll(value.substr(0, first)), std::stoll(value.substr(first + 1, second - first - 1)),
                        Utf8(value.substr(second + 1))});
      }
      std::string title = Utf8(disc.ReadString("Title", number, ""));
      SCOPED_TRACE(album + " / " + title);
      for (auto& [path, tags] : lrcFiles) {
        if (tags["album"] != album || tags["title"] != title) continue;
        ++files;
        EXPECT_EQ(tags["artist"], Utf8(disc.ReadString("Info", "Artist", "")));
        EXPECT_EQ(ParseSubRip(FFmpegOutput(path, "srt")), Expected(cues));
        EXPECT_EQ(ParseSubRip(FFmpegOutput(WithCrLf(path, folder), "srt")), Expected(cues)) << "with CR LF";
      }
    }
  }
  EXPECT_EQ(tracks, 4u);
  EXPECT_EQ(files, tracks) << "one LRC file for each track with lyrics";
  EXPECT_EQ(lrcFiles.size(), files) << "every LRC file read";
}

}  // namespace
}  // namespace rbtk
