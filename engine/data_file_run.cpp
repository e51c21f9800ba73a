#include "data_file_run.h"

#include <memory>

#include "data_file_interpreter.h"
#include "engine_error.h"
#include "file_system.h"
#include "sjis_text.h"

namespace rbtk {
namespace {

// Counts what the interpreter hands to every writer; last in the list, so it
// sees a disc only when all the players prepared it.
class TallyWriter : public LyricsWriter {
 public:
  explicit TallyWriter(RunTally& tally) : tally_(tally) {}
  bool BeginDisc(const DiscInfo&, const FormatOptions&) override {
    ++tally_.discs;
    return true;
  }
  void BeginTrack(const DiscInfo&, const TrackInfo&, const FormatOptions&) override { ++tally_.tracks; }
  void AddCue(const Cue&) override { ++tally_.cues; }
  void Finish() override {}
  std::size_t FilesWritten() const override { return 0; }

 private:
  RunTally& tally_;
};

// CD-Words' settings file is forced to disk, which costs the device a flush:
// once at the end of the data file's run however it ends, not per disc.
bool RunDataFile(const std::string& path, const GenerationSettings& settings, const WriterResources& resources,
                 GenerationHost& host, bool& abortRequested) {
  std::array<std::unique_ptr<LyricsWriter>, kFormatCount> formatWriters;
  std::vector<LyricsWriter*> writers;
  bool updatesCDWordsIni = false;
  for (std::size_t i = 0; i < kFormatCount; ++i) {
    const OutputFormat& format = kOutputFormats[i];
    if (!(settings.*format.enabled)) continue;
    formatWriters[i] = format.makeWriter(settings, resources);
    writers.push_back(formatWriters[i].get());
    updatesCDWordsIni = updatesCDWordsIni || format.writesCDWordsIni;
  }
  if (resources.listener) writers.push_back(resources.listener);
  RunTally tally;
  TallyWriter counter(tally);
  writers.push_back(&counter);

  bool completed = false;
  try {
    completed = Run(path, settings, writers, host, abortRequested);
  } catch (...) {
    // The entries of the discs begun go to disk all the same; should that
    // fail too, the failure that ended the run is the one reported.
    if (updatesCDWordsIni) {
      try {
        resources.cdwordsIni->UpdateFile();
      } catch (const EngineError&) {
      }
    }
    throw;
  }
  if (updatesCDWordsIni) resources.cdwordsIni->UpdateFile();
  for (std::size_t i = 0; i < kFormatCount; ++i) {
    if (formatWriters[i]) tally.files[i] = formatWriters[i]->FilesWritten();
  }
  host.DataFileDone(path, completed, tally);
  return completed;
}

}  // namespace

bool RunDataFiles(const std::vector<std::string>& paths, const GenerationSettings& settings,
                  const WriterResources& resources, GenerationHost& host, bool& abortRequested) {
  RememberedNames remembered;
  for (const std::string& path : paths) {
    host.DataFileStarting(path);
    if (!RunDataFile(path, settings, resources, host, abortRequested)) return false;
  }
  return true;
}

std::string DataFileName(const std::string& path) {
  std::size_t backslash = FindLastWhole(path, '\\');
  return backslash == std::string::npos ? path : path.substr(backslash + 1);
}

}  // namespace rbtk
