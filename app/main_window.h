// The main window Form1: five tab pages with every option, the buttons below
// them and the menu. The window holds the options; the settings store fills
// them at start and keeps them at close, and the generation command reads
// them from here.
#pragma once

#include <windows.h>

#include <array>

#include "generation_command.h"
#include "removal_command.h"
#include "generation_settings.h"

namespace rbtk {

class TAboutBox;
class TAbortBox;
struct PlayerPage;

class TForm1 final : public OptionView {
 public:
  // Creates the window and its pages, hidden, and runs FormCreate. The first
  // window the program creates; closing it ends the program's message loop.
  explicit TForm1(HINSTANCE instance);
  ~TForm1();
  TForm1(const TForm1&) = delete;
  TForm1& operator=(const TForm1&) = delete;

  HWND Handle() const { return window_; }
  // The control with an IDC_ identifier of main_window_ids.h, wherever it is.
  HWND Control(int id) const;
  bool Checked(int id) const;
  // The window that About1Click shows; it must outlive this one.
  void SetAboutBox(TAboutBox* aboutBox) { aboutBox_ = aboutBox; }
  // The progress dialog of the generation command; it must outlive this
  // window.
  void SetAbortBox(TAbortBox* abortBox) { abortBox_ = abortBox; }

  bool AbortRequested() const { return generation_.abortRequested; }
  // Ctrl+Tab and Ctrl+PageDown show the next page, with Shift or PageUp the
  // previous one, as in every tabbed window. The message loop offers each
  // message here first; true when it was such a key for this window.
  bool SwitchPageByKey(const MSG& message);

  // The options as the controls show them, and the other way round:
  // `settings` put into the controls, with their control states
  // (option_controls.cpp).
  GenerationSettings ReadSettings() const override;
  void ShowSettings(const GenerationSettings& settings);

  // Option-dependent control states (control_states.cpp). Each reads its
  // check boxes and makes fixed sets of controls usable or greyed; each may
  // run at any time.
  void UpdateCDWordsControls();
  void UpdatePlayerControls(const PlayerPage& page);
  void UpdatePlayerFilenameControls(const PlayerPage& page);
  void UpdateLRCControls();

 private:
  static INT_PTR CALLBACK FormProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  static INT_PTR CALLBACK PageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);

  // Loads the stored options, fills in the DSMP output folder, applies the
  // control states and refreshes the program's update-checker entry.
  void FormCreate();
  // Saves the options, or deletes the stored ones, and refreshes the
  // program's update-checker entry; the window closes afterwards whatever
  // happened.
  void FormClose();
  void CreatePages();
  void SetIcons();
  bool OnCommand(int id, int code);
  void OnHelp(const HELPINFO& help);
  int ShownPage() const;
  void ShowTrimmedPath(PathOption path, const std::string& text) override;  // option_controls.cpp

  void Button_ExitClick();
  void Button_RunClick();
  void RemoveLyrics1Click();
  void HelpthisPageClick();
  void Contents1Click();
  void SearchforHelpOn1Click();
  void HowtoUseHelp1Click();
  void About1Click();
  void PageControl1Change();
  void ShowPage(int page);
  // The browse buttons beside the path edits (folder_choice.cpp); `button`
  // is the one clicked.
  void Button2Click(int button);
  // Serves both player pages (control_states.cpp): a click on the "＋連番"
  // label or the prefix edit of the DSMP or the Winamp page selects that
  // page's serial radio button.
  void Label_DSMP2Click(int clicked);
  // The CD-Words output folder proposed for the installation folder
  // (control_states.cpp).
  void PathCDWordsChange();
  void PathCDWordsDataChange();
  void Button_LRCNameDefaultClick();      // control_states.cpp
  // The prefix edits report clicks; the group boxes draw their greyed
  // captions grey (control_states.cpp).
  void BindControls();
  // WM_CTLCOLORSTATIC of a page (control_states.cpp).
  static INT_PTR ColourGroupCaption(HDC dc, HWND control);
  void RequestHelp(unsigned command, unsigned long datum, const char* keyword = "");

  HINSTANCE instance_;
  HWND window_ = nullptr;
  HWND tabs_ = nullptr;
  std::array<HWND, 5> pages_{};
  HICON bigIcon_ = nullptr;
  HICON smallIcon_ = nullptr;
  TAboutBox* aboutBox_ = nullptr;
  TAbortBox* abortBox_ = nullptr;
  GenerationState generation_;
  // PathCDWordsData takes what is proposed for PathCDWords: it is empty, or
  // holds the last proposal.
  bool cdwordsOutputFollows_ = true;
  bool proposingCDWordsOutput_ = false;  // while PathCDWordsChange puts it in
};

}  // namespace rbtk
