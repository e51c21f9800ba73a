// rbtk-make-collection: a made-up collection of any size for measuring the
// program, the same bytes for the same arguments:
//
//   rbtk-make-collection [--albums LIST] DISCS TRACKS CUES FOLDER
//
// writes FOLDER/rbtk_bench.dat and its source disc FOLDER/penorat. Each disc
// has an instrumental track without lyrics and then TRACKS tracks of CUES
// cues each; TRACKS given as a range "A-B" makes the discs take A, A+1, ...,
// B tracks in turn. The data file uses what real ones use: two edition rules
// (the disc is the revised edition), cues and comments that only some
// editions get, "setline", titles with characters that file names cannot
// hold; the lyric lines carry the numbering and marks that the program
// cleans off.
//
// --albums also writes LIST: what the tags of an album ripped from each disc
// say, for a music library that the discs match (bench/make_benchmark_library).
// One line per track of every disc, the instrumental one too, in the data
// file's order, ending in LF; its fields are separated by tabs:
//   disc ID (CDWordsID and DSMPID), disc title, artist, track number, title
// in Shift-JIS, as the data file writes them, and when the track's last
// lyric line starts, in hundredths of a second (0 for the instrumental one),
// so that the audio files can last longer.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

constexpr const char kDataFileName[] = "rbtk_bench.dat";
constexpr const char kIndexFile[] = "INDEX.TXT";      // first edition's marker
constexpr const char kRevisedFile[] = "REVISED.TXT";  // revised edition's marker
constexpr int kIndexLines = 7;
constexpr const char kArtist[] = "星野みなと";
constexpr const char kGuestArtist[] = "星野みなと＆ゆかいな仲間";  // every third disc's

// Lines of lyrics to draw from; every lyric file mixes them differently.
constexpr const char* kPhrases[] = {
    "潮風に揺れる白い帆の向こうに", "夜明けの街角で君を待っている",
    "表と裏のあいだで迷い続けた日々", "ソ連の歌を口ずさむ午後の坂道",
    "星降る丘で交わした約束を今も", "誰もいない駅のホームに立ちつくして",
    "Ｌａ ｌａ ｌａ 遠くまで響け", "能書きはいらない、ただ走り出そう",
};
// Titles, some with characters that must be replaced in file names; each
// holds the track number, so that files named after titles do not collide.
constexpr const char* kTitles[] = {
    "潮風のうた その%d", "What's \"Blue\"? / Part %d", "街角*ラプソディ No.%d", "表と裏 <ソロ%d>",
    "時計:午前%d時", "Yes|No %d", "夜明け; 前奏曲 第%d番", "十字路の予感 %d",
};

// A small deterministic random sequence (a linear congruential generator),
// so that the collection depends on the arguments only.
class Sequence {
 public:
  explicit Sequence(unsigned seed) : state_(seed * 2654435761u + 1) {}
  unsigned Next(unsigned bound) {
    state_ = state_ * 1103515245u + 12345u;
    return (state_ >> 8) % bound;
  }

 private:
  unsigned state_;
};

std::string Format(const char* pattern, int a, int b = 0, int c = 0) {
  char buffer[256];
  std::snprintf(buffer, sizeof buffer, pattern, a, b, c);
  return buffer;
}

void MakeFolder(const std::string& path) {
  std::error_code error;
  std::filesystem::create_directory(path, error);
  if (error) {
    std::fprintf(stderr, "%s: %s\n", path.c_str(), error.message().c_str());
    std::exit(1);
  }
}

void WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream file(path, std::ios::binary);
  file << bytes;
  if (!file.flush()) {
    std::perror(path.c_str());
    std::exit(1);
  }
}

// A lyric line as a source disc holds it: numbered, marked, indented.
std::string LyricLine(Sequence& random) {
  std::string line = kPhrases[random.Next(8)];
  switch (random.Next(6)) {
    case 0: return "1." + line;
    case 1: return "　" + line + "※";
    case 2: return "＊" + line + "  ";
    default: return line;
  }
}

struct Shape {
  int discs;
  int fewestTracks;  // of lyrics, beside the instrumental one
  int mostTracks;
  int cues;
  int TracksOf(int discNumber) const { return fewestTracks + (discNumber - 1) % (mostTracks - fewestTracks + 1); }
};

// TRACKS: "N", or "A-B" with A <= B.
bool ReadTracks(const std::string& text, Shape& shape) {
  char* end = nullptr;
  shape.fewestTracks = static_cast<int>(std::strtol(text.c_str(), &end, 10));
  shape.mostTracks = shape.fewestTracks;
  if (*end == '-') shape.mostTracks = static_cast<int>(std::strtol(end + 1, &end, 10));
  return end != text.c_str() && *end == '\0' && shape.fewestTracks <= shape.mostTracks;
}

// One track's lyric file and its cue lines; returns the track's title, and
// in `lastStart` when its last lyric line starts (hundredths). The file
// holds two lines more than the track's cues: "setline" skips them halfway.
// One cue is for the first edition only (no line taken on the revised one)
// and one for every edition but the first.
std::string AddLyricTrack(const Shape& shape, int discNumber, int number, std::string& data,
                          const std::string& lyricsFolder, int& lastStart) {
  Sequence random(static_cast<unsigned>(discNumber * 100 + number));
  std::string disc = Format("BM%03d", discNumber);
  std::string title = Format(kTitles[random.Next(8)], number);
  std::string track = Format("%02d", number);
  std::string lyricFile = track + ".TXT";
  data += "[" + disc + "\\" + track + "]\r\n";
  data += track + "=Title," + title + "\r\n";
  data += track + "=Data,LYRICS\\" + disc + "\\" + lyricFile + "\r\n";
  data += track + "=only,1,改訂版,Comment,改訂版で歌詞を訂正\r\n";
  data += track + "=except,1,改訂版,Comment,作詞・作曲 見本\r\n";

  std::string lyrics;
  for (int line = 0; line < shape.cues + 2; ++line) lyrics += LyricLine(random) + "\r\n";
  WriteFile(lyricsFolder + "/" + lyricFile, lyrics);

  int half = shape.cues / 2;
  int time = 500 + static_cast<int>(random.Next(300));
  int cueLine = 1;
  for (int cue = 0; cue < shape.cues; ++cue) {
    if (cue == half) data += Format("%03d=setline, %d\r\n", cueLine++, half + 3);
    if (cue == 1) data += Format("%03d=only,1,初版,add,%d,%d\r\n", cueLine++, time, time + 200);
    int end = time + 250 + static_cast<int>(random.Next(400));
    // Every fourth cue ends where the next begins, as sung lines often do.
    int next = cue % 4 == 3 ? end : end + 20 + static_cast<int>(random.Next(80));
    const char* pattern =
        cue == 2 ? "%03d=except,1,初版,add,%d,%d\r\n" : "%03d=add,%d,%d\r\n";
    data += Format(pattern, cueLine++, time, end);
    lastStart = time;
    time = next;
  }
  return title;
}

}  // namespace

int main(int argc, char** argv) {
  std::string albumsPath;
  if (argc == 7 && std::string(argv[1]) == "--albums") {
    albumsPath = argv[2];
    argv += 2;
    argc -= 2;
  }
  if (argc != 5) {
    std::fprintf(stderr, "usage: rbtk-make-collection [--albums LIST] DISCS TRACKS CUES FOLDER\n");
    return 2;
  }
  Shape shape{std::atoi(argv[1]), 0, 0, std::atoi(argv[3])};
  if (!ReadTracks(argv[2], shape) || shape.discs < 1 || shape.discs > 999 || shape.fewestTracks < 1 ||
      shape.mostTracks > 98 || shape.cues < 3 || shape.cues > 997) {
    std::fprintf(stderr, "rbtk-make-collection: DISCS 1-999, TRACKS 1-98 or a range within, CUES 3-997\n");
    return 2;
  }
  std::string folder = argv[4];
  std::string source = folder + "/penorat";
  MakeFolder(folder);
  MakeFolder(source);
  MakeFolder(source + "/LYRICS");

  std::string index;
  for (int line = 1; line <= kIndexLines; ++line) index += Format("%d\r\n", line);
  WriteFile(source + "/LYRICS/" + kIndexFile, index);
  WriteFile(source + "/LYRICS/" + kRevisedFile, "改訂版\r\n");

  std::string data =
      "[rbtk]\r\n"
      "Artist=" + std::string(kArtist) + "\r\n"
      "DataVersion=3\r\n"
      "NecessaryExeVersion=1.0.0.0\r\n"
      "RecommendExeVersion=1.0.6.0\r\n";
  data += "penoratVer1=初版,LYRICS\\" + std::string(kIndexFile) + Format(",line,%d\r\n", kIndexLines);
  data += "penoratVer2=改訂版,LYRICS\\" + std::string(kRevisedFile) + "\r\n";
  data +=
      "Keys=BM\r\n"
      "[CDWords]\r\n"
      "Version=1.00\r\n"
      "Adjust=0\r\n"
      "[DSMP]\r\n"
      "Version=1.0\r\n"
      "Adjust=0\r\n"
      "Presenter=るびてか計測班\r\n";
  std::string albums;
  for (int number = 1; number <= shape.discs; ++number) {
    std::string disc = Format("BM%03d", number);
    std::string id = Format("%08X", 0x5A3C0000 + number);
    std::string title = Format("はじまりの海 第%d集", number);
    std::string artist = kArtist;
    std::string lyricsFolder = source + "/LYRICS/" + disc;
    MakeFolder(lyricsFolder);
    data += "\r\n[" + disc + "]\r\n";
    data += "DiskTitle=" + title + "\r\n";
    data += "CDWordsID=" + id + "\r\nDSMPID=" + id + "\r\n";
    if (number % 3 == 0) {
      artist = kGuestArtist;
      data += "Artist=" + artist + "\r\n";
    }
    std::string album = id + "\t" + title + "\t" + artist + "\t";
    // A track whose header lines end the file never begins: the track
    // without lyrics comes first.
    data += "[" + disc + "\\01]\r\n01=Title,Instrumental\r\n";
    albums += album + "01\tInstrumental\t0\n";
    for (int track = 2; track <= shape.TracksOf(number) + 1; ++track) {
      int lastStart = 0;
      std::string trackTitle = AddLyricTrack(shape, number, track, data, lyricsFolder, lastStart);
      albums += album + Format("%02d\t", track) + trackTitle + Format("\t%d\n", lastStart);
    }
  }
  WriteFile(folder + "/" + kDataFileName, data);
  if (!albumsPath.empty()) WriteFile(albumsPath, albums);
  return 0;
}
