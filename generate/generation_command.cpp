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
#include "paths_message.h"
#include "progress_host.h"

namespace rbtk {
namespace {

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

// The LRC files beside the audio files that the run left alone, and the
// audio files whose lyrics tags it did not write: a warning for each reason.
void ShowLeftAlone(const ConfirmedAudioFiles& audioFiles) {
  ShowPathsWarning(audioFiles.LeftAloneFiles(), MessageText<MessageId::LRCFileLeftAlone>(), kHelpLRCBeside);
  std::map<LyricsTagOutcome, std::vector<NativePath>> tagsByOutcome;
  for (const TagNotWritten& tag : audioFiles.TagsNotWritten()) tagsByOutcome[tag.outcome].push_back(tag.audioFile);
  for (const auto& [outcome, files] : tagsByOutcome) ShowPathsWarning(files, TagNotWrittenNote(outcome), kHelpLRCTags);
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
      planned = PlanLibrary(paths, settings, host, state.abortRequested, host, plan) &&
                PlanTagRoutes(paths, settings, host, state.abortRequested, plan);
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
