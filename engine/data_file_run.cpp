#include "data_file_run.h"

#include <memory>
#include <stdexcept>

#include "cdwords_writer.h"
#include "data_file_interpreter.h"
#include "dsmp_writer.h"
#include "engine_error.h"
#include "file_system.h"
#include "lrc_writer.h"
#include "sjis_text.h"
#include "winamp_writer.h"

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
bool RunDataFile(const std::string& path, const GenerationSettings& settings, IniFile* cdwordsIni,
                 GenerationHost& host, bool& abortRequested) {
  std::unique_ptr<CDWordsWriter> cdwords;
  std::unique_ptr<DSMPWriter> dsmp;
  std::unique_ptr<WinampWriter> winamp;
  std::unique_ptr<LRCWriter> lrc;
  std::vector<LyricsWriter*> writers;
  if (settings.FCDWords) {
    if (!cdwordsIni) throw std::logic_error("CD-Words output needs its settings file");
    cdwords = std::make_unique<CDWordsWriter>(CDWordsOptions{settings.PathCDWords, settings.PathCDWordsData},
                                              *cdwordsIni);
    writers.push_back(cdwords.get());
  }
  if (settings.FDSMP) {
    dsmp = std::make_unique<DSMPWriter>(TrackFileOptions{settings.PathDSMPData, settings.FDSMPCreateFolder,
                                                         settings.FDSMPFilenameSerial, settings.DSMPPrefix});
    writers.push_back(dsmp.get());
  }
  if (settings.FWinamp) {
    winamp = std::make_unique<WinampWriter>(
        WinampOptions{{settings.PathWinampData, settings.FWinampCreateFolder, settings.FWinampFilenameSerial,
                       settings.WinampPrefix},
                      settings.FWinampEX});
    writers.push_back(winamp.get());
  }
  if (settings.FLRC) {
    lrc = std::make_unique<LRCWriter>(LRCOptions{settings.PathLRCData, settings.LRCNameTemplate,
                                                 settings.FLRCShiftJIS, settings.FLRCGapLines});
    writers.push_back(lrc.get());
  }
  RunTally tally;
  TallyWriter counter(tally);
  writers.push_back(&counter);

  bool completed = false;
  try {
    completed = Run(path, settings, writers, host, abortRequested);
  } catch (...) {
    // The entries of the discs begun go to disk all the same; should that
    // fail too, the failure that ended the run is the one reported.
    if (cdwords) {
      try {
        cdwordsIni->UpdateFile();
      } catch (const EngineError&) {
      }
    }
    throw;
  }
  if (cdwords) cdwordsIni->UpdateFile();
  tally.cdwordsFiles = cdwords ? cdwords->FilesWritten() : 0;
  tally.dsmpFiles = dsmp ? dsmp->FilesWritten() : 0;
  tally.winampFiles = winamp ? winamp->FilesWritten() : 0;
  tally.lrcFiles = lrc ? lrc->FilesWritten() : 0;
  host.DataFileDone(path, completed, tally);
  return completed;
}

}  // namespace

bool RunDataFiles(const std::vector<std::string>& paths, const GenerationSettings& settings,
                  IniFile* cdwordsIni, GenerationHost& host, bool& abortRequested) {
  RememberedNames remembered;
  for (const std::string& path : paths) {
    host.DataFileStarting(path);
    if (!RunDataFile(path, settings, cdwordsIni, host, abortRequested)) return false;
  }
  return true;
}

std::string DataFileName(const std::string& path) {
  std::size_t backslash = FindLastWhole(path, '\\');
  return backslash == std::string::npos ? path : path.substr(backslash + 1);
}

}  // namespace rbtk
