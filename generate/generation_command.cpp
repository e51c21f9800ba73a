// The generation command of the main window (Button_Run and the menu item
// New1): the check of the options, the choice of data files, and the run over
// them behind the progress dialog.
#include <windows.h>

#include "../product/upcheck_entry.h"
#include "check_settings.h"
#include "data_file_run.h"
#include "engine_error.h"
#include "main_window.h"
#include "main_window_ids.h"
#include "message_dlg.h"
#include "open_dialog.h"
#include "progress_dialog.h"
#include "window_text.h"

namespace rbtk {
namespace {

struct TextOption {
  PathOption field;
  int control;
};

constexpr TextOption kTextOptions[] = {
    {&GenerationSettings::PathPenorat, IDC_PathPenorat},
    {&GenerationSettings::PathCDWords, IDC_PathCDWords},
    {&GenerationSettings::PathCDWordsData, IDC_PathCDWordsData},
    {&GenerationSettings::PathDSMPData, IDC_PathDSMPData},
    {&GenerationSettings::DSMPPrefix, IDC_DSMPPrefix},
    {&GenerationSettings::PathWinampData, IDC_PathWinampData},
    {&GenerationSettings::WinampPrefix, IDC_WinampPrefix},
    {&GenerationSettings::PathLRCData, IDC_PathLRCData},
    {&GenerationSettings::LRCNameTemplate, IDC_LRCNameTemplate},
};

struct FlagOption {
  bool GenerationSettings::*field;
  int control;
};

constexpr FlagOption kFlagOptions[] = {
    {&GenerationSettings::FCDWords, IDC_FCDWords},
    {&GenerationSettings::FDSMP, IDC_FDSMP},
    {&GenerationSettings::FDSMPCreateFolder, IDC_FDSMPCreateFolder},
    {&GenerationSettings::FDSMPFilenameSerial, IDC_FDSMPFilenameSerial},
    {&GenerationSettings::FWinamp, IDC_FWinamp},
    {&GenerationSettings::FWinampEX, IDC_FWinampEX},
    {&GenerationSettings::FWinampCreateFolder, IDC_FWinampCreateFolder},
    {&GenerationSettings::FWinampFilenameSerial, IDC_FWinampFilenameSerial},
    {&GenerationSettings::FLRC, IDC_FLRC},
    {&GenerationSettings::FLRCShiftJIS, IDC_FLRCShiftJIS},
    {&GenerationSettings::FLRCGapLines, IDC_FLRCGapLines},
    {&GenerationSettings::FUseUpcheck, IDC_FUseUpcheck},
};

// Handling a window message or redrawing a control costs far more than
// handling a data line, and under Wine every look into the queue is a call to
// its server, so the progress dialog is brought up to date and pending
// messages are handled at most this often. A click on the abort button waits
// no longer than this before the run sees it.
constexpr DWORD kPumpInterval = 15;  // milliseconds

// The run's host: the progress dialog shows where the run stands, and the
// data file's build goes to the update checker.
class ProgressHost : public GenerationHost {
 public:
  ProgressHost(TAbortBox& box, bool useUpcheck) : box_(box), useUpcheck_(useUpcheck) {}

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

 private:
  TAbortBox& box_;
  bool useUpcheck_;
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

}  // namespace

GenerationSettings TForm1::ReadGenerationSettings() const {
  GenerationSettings settings;
  for (const TextOption& option : kTextOptions) settings.*option.field = GetText(Control(option.control));
  for (const FlagOption& option : kFlagOptions) settings.*option.field = Checked(option.control);
  return settings;
}

void TForm1::ShowGenerationSettings(const GenerationSettings& settings) {
  for (const TextOption& option : kTextOptions) SetText(Control(option.control), settings.*option.field);
  auto check = [this](int id, bool on) {
    SendMessageW(Control(id), BM_SETCHECK, on ? BST_CHECKED : BST_UNCHECKED, 0);
  };
  for (const FlagOption& option : kFlagOptions) check(option.control, settings.*option.field);
  check(IDC_FDSMPFilenamefromSongs, !settings.FDSMPFilenameSerial);
  check(IDC_FWinampFilenamefromSongs, !settings.FWinampFilenameSerial);
  check(IDC_FLRCUTF8, !settings.FLRCShiftJIS);
  UpdateCDWordsControls();
  UpdateDSMPControls();
  UpdateWinampControls();
  UpdateLRCControls();
}

// A trimmed path goes back into its edit as if the user had typed it, so that
// the rules on changed edits run (an empty CD-Words output folder follows the
// installation folder) before the next path is checked.
bool TForm1::CheckSettings() {
  GenerationSettings settings = ReadGenerationSettings();
  return rbtk::CheckSettings(settings, cdwordsIni_, [this](PathOption trimmed, GenerationSettings& checked) {
    for (const TextOption& option : kTextOptions) {
      if (option.field == trimmed) SetText(Control(option.control), checked.*trimmed);
    }
    checked = ReadGenerationSettings();
  });
}

// A failure in the middle of a data file (a broken line, a file that cannot
// be read or written) ends the run there: the writers have put what they
// wrote on disk, the progress dialog closes, and then the message names the
// data file and its line.
void TForm1::Button_RunClick() {
  if (running_ || !abortBox_ || !CheckSettings()) return;
  std::vector<std::string> paths;
  if (!ChooseDataFiles(window_, paths)) return;
  GenerationSettings settings = ReadGenerationSettings();
  ProgressHost host(*abortBox_, settings.FUseUpcheck);
  std::string failure;
  {
    RunScope run(running_, *abortBox_, abortRequested_);
    try {
      RunDataFiles(paths, settings, cdwordsIni_.get(), host, abortRequested_);
    } catch (const EngineError& error) {
      failure = error.what();
    }
  }
  if (!failure.empty()) MessageDlg(failure, MessageType::Error, kButtonOk, 0);
}

}  // namespace rbtk
