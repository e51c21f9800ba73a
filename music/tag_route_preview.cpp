#include "tag_route_preview.h"

#include <utility>

#include "audio_of_tracks.h"
#include "data_file_run.h"
#include "engine_error.h"
#include "lrc_writer.h"

namespace rbtk {
namespace {

// The installed file system, read as it is and never written: every change
// is taken as made, and none is.
class UnwrittenFileSystem final : public FileSystem {
 public:
  explicit UnwrittenFileSystem(FileSystem& files) : files_(files) {}

  PathKind Kind(const std::string& path) override { return files_.Kind(path); }
  bool Read(const std::string& path, std::string& bytes) override { return files_.Read(path, bytes); }
  bool ReadIfPresent(const std::string& path, std::string& bytes) override {
    return files_.ReadIfPresent(path, bytes);
  }
  bool Replace(const std::string&, std::string_view, Persistence) override { return true; }
  bool Create(const std::string&, std::string_view, Persistence, bool& existed) override {
    existed = false;
    return true;
  }
  bool MakeFolder(const std::string&) override { return true; }
  bool NativePathOf(const std::string& path, NativePath& native) override { return files_.NativePathOf(path, native); }
  bool ReadIfPresentAt(const NativePath& path, std::string& bytes) override {
    return files_.ReadIfPresentAt(path, bytes);
  }
  bool ReplaceAt(const NativePath&, std::string_view, Persistence) override { return true; }
  bool StampAt(const NativePath& path, FileStamp& stamp) override { return files_.StampAt(path, stamp); }
  std::unique_ptr<FileReader> OpenAt(const NativePath& path) override { return files_.OpenAt(path); }
  FileChange OverwriteAt(const NativePath&, long long, std::string_view) override { return FileChange::Made; }
  FileChange ReplaceWithAt(const NativePath&, const ContentSource&) override { return FileChange::Made; }
  bool RemoveAt(const NativePath&) override { return true; }
  void RememberNames(bool remember) override { files_.RememberNames(remember); }

 private:
  FileSystem& files_;
};

// Every file found for each track, as the LRC writer asks for a run's
// confirmed ones; each lyrics text it would write is tried on the file.
class TriedAudioFiles final : public AudioFilesOfTracks {
 public:
  TriedAudioFiles(const LibraryPlan& plan, const LyricsTagOptions& options)
      : audio_(plan.discs, plan.library, plan.match, false), options_(options) {}

  std::vector<NativePath> AudioFilesOf(const DiscInfo& disc, const TrackInfo& track) const override {
    return audio_.FilesOf(disc, track);
  }
  std::vector<ImagePlace> ImagesOf(const DiscInfo& disc, const TrackInfo& track) const override {
    return audio_.ImagesOf(disc, track);
  }
  void LeftAlone(const NativePath&) override {}
  void WriteLyricsTag(const NativePath& audioFile, const std::string& utf8Text) override {
    const LyricsTagRoute route = RouteOfLyricsTag(audioFile, utf8Text, options_);
    if (route != LyricsTagRoute::None) routes_[audioFile] = route;
  }

  std::map<NativePath, LyricsTagRoute> TakeRoutes() { return std::move(routes_); }

 private:
  AudioOfTracks audio_;
  LyricsTagOptions options_;
  std::map<NativePath, LyricsTagRoute> routes_;
};

// A host that shows nothing and asks nothing, but lets the front end's own
// host handle its pending messages (a window's Cancel among them).
class QuietHost final : public GenerationHost {
 public:
  explicit QuietHost(RunHost& host) : host_(host) {}

  void DataFileStarting(const std::string&) override {}
  void DataFileDone(const std::string&, bool, const RunTally&) override {}
  void SetProgressMaximum(std::size_t) override {}
  void SetProgressPosition(std::size_t) override {}
  void SetStatus(int, const std::string&) override {}
  void ProcessPendingMessages() override { host_.ProcessPendingMessages(); }
  void RegisterDataFile(int) override {}
  // Its failures were the user's to hear of when the discs were listed, and
  // are again in the run itself.
  bool ContinueAfterFailedLine(const EngineError&) override { return true; }

 private:
  RunHost& host_;
};

}  // namespace

std::map<NativePath, LyricsTagRoute> PreviewTagRoutes(const std::vector<std::string>& paths,
                                                      const GenerationSettings& settings, const LibraryPlan& plan,
                                                      RunHost& host, bool& abortRequested) {
  // The LRC files beside the audio files and their tags alone.
  GenerationSettings lrcBeside = settings;
  lrcBeside.FCDWords = lrcBeside.FDSMP = lrcBeside.FWinamp = false;
  lrcBeside.PathLRCData.clear();
  TriedAudioFiles tried(plan, LyricsTagOptionsOf(settings));
  UnwrittenFileSystem unwritten(CurrentFileSystem());
  const FileSystemOverride override(unwritten);
  QuietHost quiet(host);
  try {
    RunDataFiles(paths, lrcBeside, WriterResources{nullptr, &tried}, quiet, abortRequested);
  } catch (const EngineError&) {
  }
  return tried.TakeRoutes();
}

}  // namespace rbtk
