#include "generation_command.h"

#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "confirmed_audio_files.h"
#include "data_file_run.h"
#include "help_contexts.h"
#include "library_plan.h"
#include "match_dialog.h"
#include "match_table.h"
#include "message_catalog.h"
#include "engine_error.h"
#include "message_dlg.h"
#include "open_dialog.h"
#include "upcheck_entry.h"

namespace rbtk {
namespace {

// Handling a window message or redrawing a control costs far more than
// handling a data line, and under Wine every look into the queue is a call to
// its server, so the progress dialog is brought up to date and pending
// messages are handled at most this often. A click on the abort button waits
// no longer than this before the run sees it.
constexpr DWORD kPumpInterval = 15;  // milliseconds

// The run's host: the progress dialog shows where the run stands, and the
// data file's build goes to the update checker. Before a run beside the
// user's audio files, it shows how many files the scan has looked at, and
// its abort button stops the scan.
class ProgressHost : public GenerationHost, public ScanProgress {
 public:
  ProgressHost(TAbortBox& box, bool useUpcheck, const bool& abortRequested)
      : box_(box), useUpcheck_(useUpcheck), abortRequested_(abortRequested) {}

  void SetProgressMaximum(std::size_t maximum) override { box_.SetProgressMaximum(maximum); }
  void SetProgressPosition(std::size_t position) override { box_.SetProgressPosition(position); }
  void SetStatus(int k, const std::string& text) override { box_.SetStatus(k, text); }

  void ProcessPendingMessages() override {
    DWORD now = GetTickCount();
    if (now - lastPump_ < kPumpInterval) return;
    lastPump_ = now;
    box_.Refresh();
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      if (message.message == WM_QUIT) {  // for the program's own loop
        PostQuitMessage(static_cast<int>(message.wParam));
        return;
      }
      if (IsDialogMessageW(box_.Handle(), &message)) continue;
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
  }

  void RegisterDataFile(int build) override { UpdateDataFileEntry(useUpcheck_, build); }

  void DataFileStarting(const std::string& path) override {
    box_.SetStatus(0, DataFileName(path));
    lastPump_ = GetTickCount() - kPumpInterval;  // shows the new name at once
  }
  void DataFileDone(const std::string&, bool, const RunTally&) override {}

  bool Scanned(std::size_t filesSoFar, const NativePath&) override {
    box_.SetStatus(1, MessageText<MessageId::ScanningMusicFolder>(std::to_string(filesSoFar)));
    box_.SetStatus(2, "");
    ProcessPendingMessages();
    return !abortRequested_;
  }

 private:
  TAbortBox& box_;
  bool useUpcheck_;
  const bool& abortRequested_;
  DWORD lastPump_ = 0;
};

// A run under way, with the progress dialog shown, for as long as it lives:
// however the run ends, the dialog closes and the main window is usable again.
class RunScope {
 public:
  RunScope(bool& running, TAbortBox& box, bool& abortRequested) : running_(running), box_(box) {
    running_ = true;
    box_.Show(abortRequested);
  }
  ~RunScope() {
    running_ = false;
    box_.Close();
  }
  RunScope(const RunScope&) = delete;
  RunScope& operator=(const RunScope&) = delete;

 private:
  bool& running_;
  TAbortBox& box_;
};

// The check, with each trimmed path shown in the window before the next one
// is checked; the check goes on with the options as the window then holds
// them.
bool CheckOptions(OptionView& options, std::unique_ptr<IniFile>& cdwordsIni) {
  GenerationSettings settings = options.ReadSettings();
  return CheckSettings(settings, cdwordsIni, [&options](PathOption trimmed, GenerationSettings& checked) {
    options.ShowTrimmedPath(trimmed, checked.*trimmed);
    checked = options.ReadSettings();
  });
}

// How many files a warning after the run names; the rest it counts.
constexpr std::size_t kLeftAloneShown = 10;

// One warning, where `files` is not empty: the files, and why the run left
// them as they were.
void ShowLeftAlone(const std::vector<NativePath>& files, const std::string& why, int helpContext) {
  if (files.empty()) return;
  std::string text;
  for (std::size_t i = 0; i < files.size() && i < kLeftAloneShown; ++i) text += ShownNativePath(files[i]) + "\n";
  if (files.size() > kLeftAloneShown) {
    text += MessageText<MessageId::AndMore>(std::to_string(files.size() - kLeftAloneShown)) + "\n";
  }
  MessageDlg(text + why, MessageType::Warning, kButtonOk, helpContext);
}

// The LRC files beside the audio files that the run left alone, and the
// audio files whose lyrics tags it did not write: a warning for each reason.
void ShowLeftAlone(const ConfirmedAudioFiles& audioFiles) {
  ShowLeftAlone(audioFiles.LeftAloneFiles(), MessageText<MessageId::LRCFileLeftAlone>(), kHelpLRCBeside);
  std::map<LyricsTagOutcome, std::vector<NativePath>> tagsByOutcome;
  for (const TagNotWritten& tag : audioFiles.TagsNotWritten()) tagsByOutcome[tag.outcome].push_back(tag.audioFile);
  for (const auto& [outcome, files] : tagsByOutcome) ShowLeftAlone(files, TagNotWrittenNote(outcome), kHelpLRCTags);
}

// Before a run beside the user's audio files: the plan, made behind the
// progress dialog, and the user's confirmation of it in the match dialog.
// False, and nothing is to be written, when the user stopped the scan or
// cancelled the dialog, or a failure ended the plan (told here).
bool PlanAndConfirm(HWND owner, const std::vector<std::string>& paths, const GenerationSettings& settings,
                    TAbortBox& progress, GenerationState& state, ProgressHost& host, LibraryPlan& plan) {
  bool planned = false;
  std::string failure;
  {
    RunScope run(state.running, progress, state.abortRequested);
    try {
      planned = PlanLibrary(paths, settings, host, state.abortRequested, host, plan);
    } catch (const EngineError& error) {
      failure = error.what();
    }
  }
  if (!failure.empty()) MessageDlg(failure, MessageType::Error, kButtonOk, 0);
  if (!planned) return false;
  std::vector<PathNote> notes = UnservedAlbums(plan.discs, plan.library, plan.match);
  for (PathNote& passedOver : PassedOver(plan.library)) notes.push_back(std::move(passedOver));
  return ShowMatchDialog(owner, PlanTable(plan, settings), notes, plan.match);
}

}  // namespace

// A failure in the middle of a data file (a broken line, a file that cannot
// be read or written) ends the run there: the writers have put what they
// wrote on disk, the progress dialog closes, and then the message names the
// data file and its line.
void RunGenerationCommand(HWND owner, OptionView& options, TAbortBox& progress, GenerationState& state) {
  if (state.running || !CheckOptions(options, state.cdwordsIni)) return;
  std::vector<std::string> paths;
  if (!ChooseDataFiles(owner, paths)) return;
  GenerationSettings settings = options.ReadSettings();
  ProgressHost host(progress, settings.FUseUpcheck, state.abortRequested);
  LibraryPlan plan;
  std::optional<ConfirmedAudioFiles> audioFiles;
  if (WritesBesideAudioFiles(settings)) {
    if (!PlanAndConfirm(owner, paths, settings, progress, state, host, plan)) return;
    audioFiles.emplace(plan.discs, plan.library, plan.match, LyricsTagOptionsOf(settings));
  }
  std::string failure;
  {
    RunScope run(state.running, progress, state.abortRequested);
    try {
      RunDataFiles(paths, settings, {state.cdwordsIni.get(), audioFiles ? &*audioFiles : nullptr}, host,
                   state.abortRequested);
    } catch (const EngineError& error) {
      failure = error.what();
    }
  }
  if (!failure.empty()) MessageDlg(failure, MessageType::Error, kButtonOk, 0);
  if (audioFiles) ShowLeftAlone(*audioFiles);
}

}  // namespace rbtk
