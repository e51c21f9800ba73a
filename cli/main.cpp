// rbtk-generate: the lyric files of one or more data files, from the command
// line. It checks and runs exactly as the Windows program's generation
// command does; see UsageText for the options and exit statuses.
#include <exception>
#include <memory>
#include <optional>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "check_settings.h"
#include "command_line.h"
#include "confirmed_audio_files.h"
#include "console_host.h"
#include "data_file_run.h"
#include "engine_error.h"
#include "file_system.h"
#include "library_plan.h"
#include "library_report.h"
#include "listed_discs.h"
#include "message_catalog.h"
#include "output_formats.h"
#include "program_version.h"
#include "silent_host.h"
#include "sjis_text.h"
#include "terminal.h"
#include "written_lyrics.h"

namespace rbtk::cli {
namespace {

enum ExitStatus {
  kCompleted = 0,
  kStoppedByMessage = 1,  // the program said why (wrong data file, source disc, folders...)
  kUsageError = 2,
  kFailed = 3,  // a malformed data file, an unreadable or unwritable file; --check: problems found
};

// Beside the user's audio files, the files are found and matched before
// anything is written; the doubtful ones, which no one can confirm here,
// are not written.
int Generate(CommandLine& command, ConsoleHost& host) {
  std::unique_ptr<IniFile> cdwordsIni;
  if (!CheckSettings(command.settings, cdwordsIni)) return kStoppedByMessage;
  bool abortRequested = false;
  LibraryPlan plan;
  std::optional<ConfirmedAudioFiles> audioFiles;
  int status = kCompleted;
  try {
    if (WritesBesideAudioFiles(command.settings)) {
      if (!PlanLibrary(command.dataFiles, command.settings, host, abortRequested, host, plan)) {
        return kStoppedByMessage;
      }
      ReportPassedOver(plan, host);
      audioFiles.emplace(plan.discs, plan.library, plan.match, LyricsTagOptionsOf(command.settings));
    }
    WriterResources resources{cdwordsIni.get(), audioFiles ? &*audioFiles : nullptr};
    bool completed = RunDataFiles(command.dataFiles, command.settings, resources, host, abortRequested);
    status = completed ? kCompleted : kStoppedByMessage;
  } catch (const EngineError& error) {
    host.ShowFailure(error.what());
    status = kFailed;
  }
  // Also after a failure: the files left alone before it stay so.
  if (audioFiles) ReportLeftAlone(*audioFiles, host);
  return status;
}

// The match of the music folder with the discs of the data files, as a
// table.
void PrintMusicFolderMatch(const CommandLine& command, ConsoleHost& host, std::vector<ListedDisc> discs,
                           EarlyScan* scan) {
  GenerationSettings settings = command.settings;
  if (!CheckMusicFolder(settings)) {
    host.CountProblem();
    return;
  }
  // The check has reported the data files' problems already.
  SilentHost silent(true);
  bool abortRequested = false;
  LibraryPlan plan;
  plan.discs = std::move(discs);
  try {
    const bool scanned = scan ? PlanMusicFolder(*scan, host, plan) : PlanMusicFolder(settings, host, plan);
    if (scanned && PlanTagRoutes(command.dataFiles, settings, silent, abortRequested, plan)) {
      PrintMatchTable(plan, settings);
    }
  } catch (const EngineError&) {
    // Reported by the check already.
  }
}

// Where the music folder is one, its scan begun before the data files are
// read (EarlyScan); the check of the settings, after them, still tells the
// user of a folder that is none.
std::unique_ptr<EarlyScan> BeginScan(const GenerationSettings& settings) {
  const std::string path = TrimControls(settings.PathLRCMusic);
  NativePath folder;
  if (path.empty() || !FolderExists(path) || !CurrentFileSystem().NativePathOf(path, folder)) return nullptr;
  return std::make_unique<EarlyScan>(std::move(folder));
}

// Every data file is read to its end, whatever the earlier ones held; no
// writer runs, so nothing is written or made. Where LRC files go beside the
// audio files, the discs are listed for the match as the data files are
// read, while the music folder is scanned; there is no match where one of
// them was not read to its end.
int Check(const CommandLine& command, ConsoleHost& host) {
  GenerationSettings settings = command.settings;
  for (const OutputFormat& format : kOutputFormats) settings.*format.enabled = false;
  const bool besideAudioFiles = WritesBesideAudioFiles(command.settings);
  const std::unique_ptr<EarlyScan> scan = besideAudioFiles ? BeginScan(command.settings) : nullptr;
  std::vector<ListedDisc> discs;
  DiscLister lister(discs);
  bool listed = true;
  for (const std::string& path : command.dataFiles) {
    bool abortRequested = false;
    try {
      listed = RunDataFiles({path}, settings, {nullptr, nullptr, besideAudioFiles ? &lister : nullptr}, host,
                            abortRequested) &&
               listed;
    } catch (const EngineError& error) {
      host.ShowFailure(error.what());
      host.CountProblem();
      listed = false;
    }
  }
  if (besideAudioFiles && listed) PrintMusicFolderMatch(command, host, std::move(discs), scan.get());
  return host.Problems() == 0 ? kCompleted : kFailed;
}

// What this program wrote under the music folder: listed, then removed
// unless checking.
int RemoveLyrics(const CommandLine& command, ConsoleHost& host) {
  GenerationSettings settings = command.settings;
  NativePath folder;
  if (!CheckMusicFolder(settings) || !CurrentFileSystem().NativePathOf(settings.PathLRCMusic, folder)) {
    return kStoppedByMessage;
  }
  MusicLibrary library;
  if (!ScanMusicFolder(folder, host, library)) return kStoppedByMessage;
  std::vector<PathNote> unread;
  const WrittenLyrics lyrics = FindWrittenLyrics(library, unread);
  PrintWrittenLyrics(lyrics);
  for (const PathNote& file : unread) host.ShowWarning(file.path, file.note);
  if (command.check) return unread.empty() ? kCompleted : kFailed;
  const RemovedLyrics removed = RemoveWrittenLyrics(lyrics);
  for (const PathNote& file : removed.left) host.ShowWarning(file.path, file.note);
  Write(Stream::Output,
        MessageText<MessageId::LyricsRemoved>(std::to_string(removed.lrcFiles), std::to_string(removed.tags)) + "\n");
  return unread.empty() && removed.left.empty() ? kCompleted : kFailed;
}

int Main(int argc, char** argv) {
  std::vector<std::string> arguments;
  int unconvertible = 0;
  if (!ReadArguments(argc, argv, arguments, unconvertible)) {
    Write(Stream::Error, MessageText<MessageId::ArgumentNotShiftJis>(std::to_string(unconvertible)) + "\n");
    return kUsageError;
  }
  CommandLine command;
  std::string error;
  if (!ParseCommandLine(arguments, command, error)) {
    Write(Stream::Error, MessageText<MessageId::CommandLineError>(error) + "\n");
    return kUsageError;
  }
  if (command.help) {
    Write(Stream::Output, UsageText());
    return kCompleted;
  }
  if (command.version) {
    Write(Stream::Output, "rbtk-generate " + ReadProgramVersion() + "\n");
    return kCompleted;
  }
  HostOptions options;
  options.showProgress = !command.quiet && IsTerminal(Stream::Error);
  options.ignoreRecommended = command.ignoreRecommended;
  options.checking = command.check;
  ConsoleHost host(options);
  SetMessagePresenter(&host);
  if (command.removeLyrics) return RemoveLyrics(command, host);
  return command.check ? Check(command, host) : Generate(command, host);
}

}  // namespace
}  // namespace rbtk::cli

int main(int argc, char** argv) {
#if defined(__GLIBC__)
  // A run makes and frees the documents of every disc and track. By default
  // glibc gives memory freed at the top of its heap back to the system at
  // once, and the next disc faults it in again, page by page: over the
  // reference collection that was 7,000 page faults and a fifth of the run.
  mallopt(M_TRIM_THRESHOLD, 64 << 20);
#endif
  try {
    return rbtk::cli::Main(argc, argv);
  } catch (const std::exception& error) {
    // Out of memory on an enormous file, or the like: said, not crashed.
    rbtk::cli::Write(rbtk::cli::Stream::Error,
                     std::string(rbtk::MessageKindName(rbtk::MessageType::Error)) + ": " + error.what() + "\n");
    return rbtk::cli::kFailed;
  }
}
