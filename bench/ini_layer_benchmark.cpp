// rbtk-ini-benchmark (Windows): our INI layer against the profile functions
// of Windows on the lyric files of one disc:
//
//   rbtk-ini-benchmark DATAFILE SOURCE WORK RUNS PROFILE_RUNS
//
// The first disc of DATAFILE (source disc folder SOURCE) is read once into
// memory. Then, into fresh folders under the existing folder WORK, RUNS times
// and PROFILE_RUNS times (the profile functions take minutes where we take
// seconds):
//  - ours: the CD-Words and DSMP writers put it on disk through IniFile
//    (the disc's lyric files, and also its playlist and settings file entry);
//  - profile: the same writes of the lyric files, one WritePrivateProfileStringA
//    call each.
// Prints the medians as "ours <seconds>" and "profile <seconds>", and
// "same files" when every lyric file of the last runs holds the same bytes
// from both (otherwise it names the first that differs and fails).
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "cdwords_writer.h"
#include "data_file_interpreter.h"
#include "dsmp_writer.h"
#include "file_system.h"
#include "ini_file.h"
#include "silent_host.h"

namespace rbtk {
namespace {

// A cue kept past AddCue, whose texts are views that hold only while it
// runs: its own copies.
struct KeptCue {
  std::string start;
  std::string end;
  std::string text;
  Cue View() const { return {start, end, text}; }
};

struct Track {
  TrackInfo info;
  std::vector<KeptCue> cues;
};

struct Disc {
  DiscInfo info;
  FormatOptions options;
  std::vector<Track> tracks;
};

// Keeps the first disc that a run hands over.
class DiscCollector : public LyricsWriter {
 public:
  explicit DiscCollector(Disc& disc) : disc_(disc) {}
  bool BeginDisc(const DiscInfo& disc, const FormatOptions& options) override {
    if (++discs_ == 1) disc_ = {disc, options, {}};
    return true;
  }
  void BeginTrack(const DiscInfo&, const TrackInfo& track, const FormatOptions&) override {
    if (discs_ == 1) disc_.tracks.push_back({track, {}});
  }
  void AddCue(const Cue& cue) override {
    if (discs_ != 1) return;
    disc_.tracks.back().cues.push_back({std::string(cue.start), std::string(cue.end), std::string(cue.text)});
  }
  void Finish() override {}
  std::size_t FilesWritten() const override { return 0; }

 private:
  Disc& disc_;
  int discs_ = 0;
};

[[noreturn]] void Fail(const std::string& what) {
  std::fprintf(stderr, "rbtk-ini-benchmark: %s\n", what.c_str());
  std::exit(1);
}

GenerationSettings SettingsFor(const std::string& folder) {
  GenerationSettings settings;
  settings.PathCDWords = folder;
  settings.PathCDWordsData = folder + "\\cdwords";
  settings.PathDSMPData = folder + "\\dsmp";
  return settings;
}

void MakeFolders(const GenerationSettings& settings) {
  for (const std::string* path : {&settings.PathCDWords, &settings.PathCDWordsData, &settings.PathDSMPData}) {
    if (!CreateDirectoryA(path->c_str(), nullptr)) Fail("cannot make " + *path);
  }
}

// The disc through the program's own writers.
void WriteThroughIniFile(const Disc& disc, const std::string& folder) {
  GenerationSettings settings = SettingsFor(folder);
  MakeFolders(settings);
  IniFile cdwordsIni(folder + "\\CDWords.ini", Persistence::Forced);
  CDWordsWriter cdwords({settings.PathCDWords, settings.PathCDWordsData}, cdwordsIni);
  DSMPWriter dsmp({settings.PathDSMPData, false, true, ""});
  for (LyricsWriter* writer : std::initializer_list<LyricsWriter*>{&cdwords, &dsmp}) {
    writer->BeginDisc(disc.info, disc.options);
    for (const Track& track : disc.tracks) {
      writer->BeginTrack(disc.info, track.info, disc.options);
      for (const KeptCue& cue : track.cues) writer->AddCue(cue.View());
    }
    writer->Finish();
  }
  cdwordsIni.UpdateFile();
}

// The same lyric files as the writers make, each key written by
// WritePrivateProfileStringA in the writers' order.
void WriteThroughProfileFunctions(const Disc& disc, const std::string& folder) {
  GenerationSettings settings = SettingsFor(folder);
  MakeFolders(settings);
  auto write = [](const std::string& file, const std::string& section, const std::string& key,
                  const std::string& value) {
    if (!WritePrivateProfileStringA(section.c_str(), key.c_str(), value.c_str(), file.c_str()))
      Fail("WritePrivateProfileStringA refused " + file);
  };
  std::string words = settings.PathCDWordsData + "\\" + disc.info.key + ".dat";
  write(words, "CD-Words", "Version", disc.options.cdwordsVersion);
  write(words, "Info", "Title", disc.info.title);
  write(words, "Info", "Artist", disc.info.artist);
  for (const Track& track : disc.tracks) {
    write(words, "Title", track.info.number, track.info.title);
    int counter = 1;
    for (const KeptCue& cue : track.cues) {
      char ordinal[16];
      std::snprintf(ordinal, sizeof ordinal, "%03d", counter++);
      write(words, "Words" + track.info.number, ordinal, cue.start + "," + cue.end + "," + cue.text);
    }
  }
  for (const Track& track : disc.tracks) {
    std::string lyrics = settings.PathDSMPData + "\\" + disc.info.key + "_" + track.info.number + ".lyr";
    write(lyrics, "Spec", "Title", track.info.title);
    write(lyrics, "Spec", "Artist", disc.options.artist);
    write(lyrics, "Spec", "Presenter", disc.options.dsmpPresenter);
    write(lyrics, "Spec", "Comment", track.info.comment);
    for (const KeptCue& cue : track.cues) {
      write(lyrics, "Text", DSMPTimeKey(cue.start), cue.text);
      write(lyrics, "Text", DSMPTimeKey(cue.end), "");
    }
  }
}

std::string FullPath(const std::string& relative) {
  char buffer[MAX_PATH];
  DWORD length = GetFullPathNameA(relative.c_str(), MAX_PATH, buffer, nullptr);
  if (length == 0 || length >= MAX_PATH) Fail("cannot name " + relative);
  return std::string(buffer, length);
}

double Seconds(const std::function<void()>& work) {
  LARGE_INTEGER frequency, start, end;
  QueryPerformanceFrequency(&frequency);
  QueryPerformanceCounter(&start);
  work();
  QueryPerformanceCounter(&end);
  return static_cast<double>(end.QuadPart - start.QuadPart) / static_cast<double>(frequency.QuadPart);
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  std::size_t middle = values.size() / 2;
  return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// Every lyric file of `profile` (the profile functions' folder) against the
// same name under `ours`; the name of the first that differs, else empty.
std::string FirstDifference(const std::string& ours, const std::string& profile) {
  for (const char* kind : {"\\cdwords", "\\dsmp"}) {
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA((profile + kind + "\\*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return profile + kind;
    do {
      if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
      std::string name = std::string(kind) + "\\" + found.cFileName;
      std::string a, b;
      if (!NativeFileSystem().Read(ours + name, a) || !NativeFileSystem().Read(profile + name, b) ||
          a != b) {
        FindClose(search);
        return name;
      }
    } while (FindNextFileA(search, &found));
    FindClose(search);
  }
  return "";
}

}  // namespace
}  // namespace rbtk

int main(int argc, char** argv) {
  using namespace rbtk;
  int runs = argc == 6 ? std::atoi(argv[4]) : 0;
  int profileRuns = argc == 6 ? std::atoi(argv[5]) : 0;
  if (runs < 1 || profileRuns < 1) {
    std::fprintf(stderr, "usage: rbtk-ini-benchmark DATAFILE SOURCE WORK RUNS PROFILE_RUNS\n");
    return 2;
  }
  Disc disc;
  DiscCollector collector(disc);
  SilentHost host;
  GenerationSettings source;
  source.PathPenorat = argv[2];
  bool abortRequested = false;
  std::vector<LyricsWriter*> writers{&collector};
  if (!Run(argv[1], source, writers, host, abortRequested) || disc.tracks.empty())
    Fail("no disc read from " + std::string(argv[1]));

  std::string root = FullPath(argv[3]);

  std::vector<double> ours, profile;
  std::string oursFolder, profileFolder;
  for (int run = 0; run < runs; ++run) {
    oursFolder = root + "\\ours" + std::to_string(run);
    ours.push_back(Seconds([&] { WriteThroughIniFile(disc, oursFolder); }));
  }
  for (int run = 0; run < profileRuns; ++run) {
    profileFolder = root + "\\profile" + std::to_string(run);
    profile.push_back(Seconds([&] { WriteThroughProfileFunctions(disc, profileFolder); }));
  }
  std::size_t cues = 0;
  for (const Track& track : disc.tracks) cues += track.cues.size();
  std::printf("disc %s: %zu tracks, %zu cues\n", disc.info.key.c_str(), disc.tracks.size(), cues);
  std::printf("ours %.6f\nprofile %.6f\n", Median(ours), Median(profile));
  std::string difference = FirstDifference(oursFolder, profileFolder);
  if (!difference.empty()) Fail("the two layers wrote different files: " + difference);
  std::printf("same files\n");
  return 0;
}
