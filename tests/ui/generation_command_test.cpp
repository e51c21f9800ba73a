// The generation command from the main window, with the real file dialog and
// message dialogs answered as a user would, over the sample collection copied
// into a temporary folder.
#include <windows.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "main_window_ids.h"
#include "message_dialog.h"
#include "message_dialog_ids.h"
#include "open_dialog_answer.h"
#include "platform/windows_text.h"
#include "progress_dialog_ids.h"
#include "ui_harness.h"

namespace rbtk::test {
namespace {

namespace fs = std::filesystem;

const fs::path kSamples = RBTK_SAMPLES;
const fs::path kSampleOutput = RBTK_SAMPLE_OUTPUT;

// Every file below `root`, by its path relative to it, with its bytes.
std::map<fs::path, std::string> FilesBelow(const fs::path& root) {
  std::map<fs::path, std::string> files;
  if (!fs::exists(root)) return files;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    if (!entry.is_regular_file()) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    files[fs::relative(entry.path(), root)] =
        std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  return files;
}

std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteBytes(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// The message dialog shown through MessageDlg, recorded and then answered
// with OK by the fixture.
class RecordingPresenter final : public MessagePresenter {
 public:
  MessageResult Present(const Message& message) override {
    shown.push_back(message);
    return dialog_.Present(message);
  }
  std::vector<Message> shown;

 private:
  MessageDialogPresenter dialog_;
};

class Generation : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    previousPresenter_ = SetMessagePresenter(&messages_);
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    work_ = fs::path(temp) / L"rbtk_generation";
    fs::remove_all(work_);
    fs::create_directories(work_ / L"cdwords");
    fs::copy_file(kSamples / L"cdwords" / L"CDWords.ini", work_ / L"cdwords" / L"CDWords.ini");
    fs::copy_file(kSamples / L"rbtk_sample.dat", work_ / L"rbtk_sample.dat");
    previousFolder_ = fs::current_path();
    fs::current_path(work_);
    current_ = this;
    answerTimer_ = SetTimer(nullptr, 0, 30, AnswerDialogs);
  }
  void TearDown() override {
    KillTimer(nullptr, answerTimer_);
    current_ = nullptr;
    fs::current_path(previousFolder_);
    fs::remove_all(work_);
    SetMessagePresenter(previousPresenter_);
    ProgramTest::TearDown();
  }

  // The options of the sample collection's expected output, with paths
  // relative to the work folder.
  void SetSampleOptions() {
    SetText(IDC_PathPenorat, (kSamples / L"penorat").c_str());
    for (int flag : {IDC_FCDWords, IDC_FDSMP, IDC_FDSMPCreateFolder, IDC_FWinamp, IDC_FWinampEX,
                     IDC_FWinampCreateFolder, IDC_FWinampFilenamefromSongs, IDC_FLRC}) {
      Click(flag);
    }
    SetText(IDC_PathCDWords, L"cdwords");
    SetText(IDC_PathCDWordsData, L"cdwords\\Lyrics");
    SetText(IDC_PathDSMPData, L"dsmp");
    SetText(IDC_PathWinampData, L"winamp");
    SetText(IDC_PathLRCData, L"lrc");
  }

  // Presses 歌詞ファイル生成 and, when the file dialog appears, chooses
  // `files` (paths relative to the work folder) or cancels it when there are
  // none. `afterChoosing` runs as the dialog closes, before the run begins.
  void Generate(std::vector<std::wstring> files, std::function<void()> afterChoosing = {}) {
    chosenFiles_ = std::move(files);
    afterChoosing_ = std::move(afterChoosing);
    fileDialogShown_ = false;
    Click(IDC_Button_Run);
  }

  HWND AbortBox() { return windows_.AbortBox->Handle(); }
  std::wstring Status(int id) { return WideText(GetDlgItem(AbortBox(), id)); }

  RecordingPresenter messages_;
  fs::path work_;
  bool fileDialogShown_ = false;

 private:
  // Answers the file dialog and the message dialogs of the program, once
  // each, from a timer that runs inside their own message loops.
  static void CALLBACK AnswerDialogs(HWND, UINT, UINT_PTR, DWORD) {
    if (!current_) return;
    if (HWND dialog = ShownOpenDialog1()) current_->ChooseFiles(dialog);
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND window, LPARAM) -> BOOL {
          if (IsWindowVisible(window) && GetDlgItem(window, IDC_MessageText)) {
            PostMessageW(window, WM_COMMAND, IDOK, 0);
          }
          return TRUE;
        },
        0);
  }

  void ChooseFiles(HWND dialog) {
    if (fileDialogShown_) return;
    fileDialogShown_ = true;
    AnswerOpenDialog1(dialog, chosenFiles_);
    if (!chosenFiles_.empty() && afterChoosing_) afterChoosing_();
  }

  static Generation* current_;
  MessagePresenter* previousPresenter_ = nullptr;
  fs::path previousFolder_;
  UINT_PTR answerTimer_ = 0;
  std::vector<std::wstring> chosenFiles_;
  std::function<void()> afterChoosing_;
};

Generation* Generation::current_ = nullptr;

// The data file lies in a folder of its own; the relative output folders stay
// where the check made them, and the progress dialog names the file alone.
TEST_F(Generation, WritesTheSampleCollectionAsTheCommandLineGeneratorDoes) {
  fs::create_directory(work_ / L"data");
  fs::copy_file(work_ / L"rbtk_sample.dat", work_ / L"data" / L"rbtk_sample.dat");
  SetSampleOptions();
  Generate({L"data\\rbtk_sample.dat"});

  EXPECT_TRUE(fileDialogShown_);
  EXPECT_TRUE(messages_.shown.empty()) << (messages_.shown.empty() ? "" : messages_.shown[0].text);
  std::map<fs::path, std::string> written;
  for (const wchar_t* folder : {L"cdwords", L"dsmp", L"winamp", L"lrc"}) {
    for (auto& [path, bytes] : FilesBelow(work_ / folder)) written[folder / path] = bytes;
  }
  std::map<fs::path, std::string> expected = FilesBelow(kSampleOutput);
  ASSERT_EQ(written.size(), expected.size());
  for (const auto& [path, bytes] : expected) EXPECT_EQ(written[path], bytes) << path;

  EXPECT_FALSE(IsWindowVisible(AbortBox()));
  EXPECT_TRUE(IsWindowEnabled(Form().Handle()));
  EXPECT_EQ(Status(IDC_AbortBox_Status0), L"rbtk_sample.dat");
  EXPECT_EQ(Status(IDC_AbortBox_Status1), L"夜明けの街角") << "the last disc";
}

TEST_F(Generation, CancellingTheFileDialogEndsSilentlyAndKeepsTheMadeFolders) {
  SetSampleOptions();
  Generate({});
  EXPECT_TRUE(fileDialogShown_);
  EXPECT_TRUE(messages_.shown.empty());
  EXPECT_TRUE(fs::is_directory(work_ / L"cdwords" / L"Lyrics"));
  EXPECT_TRUE(fs::is_directory(work_ / L"winamp"));
  EXPECT_TRUE(FilesBelow(work_ / L"winamp").empty());
  EXPECT_EQ(ReadBytes(work_ / L"cdwords" / L"CDWords.ini"), ReadBytes(kSamples / L"cdwords" / L"CDWords.ini"));
}

// The check runs on the window's own edits: what it trims shows there, and
// the CD-Words output folder follows the trimmed installation folder before
// it is checked itself.
TEST_F(Generation, TheCheckTrimsTheEditsAndStopsAtItsFirstMessage) {
  struct Case {
    const char* name;
    std::function<void()> options;
    std::string text;
    MessageType type;
    unsigned buttons;
    int help;
  };
  const Case cases[] = {
      {"no source disc", [] {}, "「ぺのらとが存在するディスク」\nを指定して下さい", MessageType::Error,
       kButtonOk, 22},
      {"no format",
       [this] { SetText(IDC_PathPenorat, L" Q:\\ "); },
       "生成する歌詞ファイルが未設定です\n歌詞ファイルは生成されません", MessageType::Warning, kButtonOk, 29},
      {"no CD-Words settings file",
       [this] {
         SetText(IDC_PathPenorat, L"Q:\\");
         Click(IDC_FCDWords);
         SetText(IDC_PathCDWords, L"  nowhere\t");
         SetText(IDC_PathCDWordsData, L"");
       },
       "nowhereに\nCDWords設定ファイルが存在しません", MessageType::Error, kButtonOk | kButtonHelp, 36},
      {"no LRC folder",
       [this] {
         SetText(IDC_PathPenorat, L"Q:\\");
         Click(IDC_FLRC);
         SetText(IDC_PathLRCData, L" ");
       },
       "LRCの「歌詞データを出力するフォルダ」\nを指定して下さい", MessageType::Error, kButtonOk, 38},
      {"a DSMP folder that cannot be made",
       [this] {
         SetText(IDC_PathPenorat, L"\tQ:\\ ");
         Click(IDC_FDSMP);
         SetText(IDC_PathDSMPData, L" missing\\dsmp ");
       },
       "フォルダ「missing\\dsmp」\nは作成できませんでした", MessageType::Error, kButtonOk, 34},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StartAgain();
    messages_.shown.clear();
    c.options();
    Generate({L"rbtk_sample.dat"});
    EXPECT_FALSE(fileDialogShown_);
    ASSERT_EQ(messages_.shown.size(), 1u);
    EXPECT_EQ(messages_.shown[0].text, c.text);
    EXPECT_EQ(messages_.shown[0].type, c.type);
    EXPECT_EQ(messages_.shown[0].buttons, c.buttons);
    EXPECT_EQ(messages_.shown[0].helpContext, c.help);
    EXPECT_FALSE(IsWindowVisible(AbortBox()));
  }
  EXPECT_EQ(Text(IDC_PathPenorat), L"Q:\\");
  EXPECT_EQ(Text(IDC_PathDSMPData), L"missing\\dsmp");
  StartAgain();
  SetText(IDC_PathPenorat, L"Q:\\");
  Click(IDC_FCDWords);
  SetText(IDC_PathCDWords, L"  nowhere\t");
  Generate({L"rbtk_sample.dat"});
  EXPECT_EQ(Text(IDC_PathCDWords), L"nowhere");
  EXPECT_EQ(Text(IDC_PathCDWordsData), L"nowhere") << "filled from the trimmed installation folder";
}

// Paths of thousands of characters typed into the edits end in the
// program's own messages: a folder that cannot be made, a source disc that
// is not found.
TEST_F(Generation, OverlongPathsGiveTheirMessages) {
  const std::wstring overlong(5000, L'a');
  SetText(IDC_PathPenorat, (L"Q:\\" + overlong).c_str());
  Click(IDC_FWinamp);
  SetText(IDC_PathWinampData, (L"winamp\\" + overlong).c_str());
  Generate({L"rbtk_sample.dat"});
  EXPECT_FALSE(fileDialogShown_);
  ASSERT_EQ(messages_.shown.size(), 1u);
  EXPECT_EQ(messages_.shown[0].helpContext, 34);

  messages_.shown.clear();
  SetText(IDC_PathWinampData, L"winamp");
  Generate({L"rbtk_sample.dat"});
  ASSERT_EQ(messages_.shown.size(), 1u);
  EXPECT_EQ(messages_.shown[0].helpContext, 28) << messages_.shown[0].text;
  EXPECT_TRUE(FilesBelow(work_ / L"winamp").empty());
  EXPECT_TRUE(IsWindowEnabled(Form().Handle()));
}

TEST_F(Generation, TheAbortButtonStopsTheRunBeforeTheNextDataFile) {
  fs::copy_file(work_ / L"rbtk_sample.dat", work_ / L"rbtk_second.dat");
  SetSampleOptions();
  // Pressed as soon as the run handles its first window messages.
  Generate({L"rbtk_sample.dat", L"rbtk_second.dat"}, [this] {
    PostMessageW(GetDlgItem(AbortBox(), IDC_AbortBox_AbortButton), BM_CLICK, 0, 0);
  });
  EXPECT_TRUE(Form().AbortRequested());
  EXPECT_TRUE(messages_.shown.empty());
  EXPECT_EQ(Status(IDC_AbortBox_Status0), L"rbtk_sample.dat") << "the second file never started";
  EXPECT_FALSE(IsWindowVisible(AbortBox()));
  EXPECT_TRUE(IsWindowEnabled(Form().Handle()));
  EXPECT_LT(FilesBelow(work_ / L"winamp").size(), FilesBelow(kSampleOutput / L"winamp").size());
}

TEST_F(Generation, AFailingDataFileStopsTheRunBeforeTheNext) {
  WriteBytes(work_ / L"rbtk_broken.dat", "[rbtx]\r\nKeys=HM\r\n");
  SetSampleOptions();
  Generate({L"rbtk_broken.dat", L"rbtk_sample.dat"});
  ASSERT_EQ(messages_.shown.size(), 1u);
  EXPECT_EQ(messages_.shown[0].helpContext, 26);
  EXPECT_EQ(Status(IDC_AbortBox_Status0), L"rbtk_broken.dat");
  EXPECT_TRUE(FilesBelow(work_ / L"winamp").empty());
  EXPECT_FALSE(IsWindowVisible(AbortBox()));
  EXPECT_TRUE(IsWindowEnabled(Form().Handle()));
}

// A malformed line ends the run with a message naming the file and the line;
// what was written before stays, and the window is ready for the next run.
TEST_F(Generation, AMalformedLineStopsTheRunAndTheWindowRecovers) {
  std::string data = ReadBytes(work_ / L"rbtk_sample.dat");
  std::size_t line = data.find("001=add,0,450");
  ASSERT_NE(line, std::string::npos);
  data.replace(line, 13, "001=add,zero,450");
  WriteBytes(work_ / L"rbtk_malformed.dat", data);
  SetSampleOptions();

  Generate({L"rbtk_malformed.dat"});
  ASSERT_EQ(messages_.shown.size(), 1u);
  const std::string& text = messages_.shown[0].text;
  EXPECT_EQ(messages_.shown[0].type, MessageType::Error);
  EXPECT_NE(text.find("rbtk_malformed.dat"), std::string::npos) << text;
  EXPECT_NE(text.find("の 52 行目"), std::string::npos) << text;
  EXPECT_FALSE(IsWindowVisible(AbortBox()));
  EXPECT_TRUE(IsWindowEnabled(Form().Handle()));
  EXPECT_EQ(ReadBytes(work_ / L"winamp" / L"HM01" / L"潮風のうた.txt"),
            ReadBytes(kSampleOutput / L"winamp" / L"HM01" / L"潮風のうた.txt"))
      << "the first disc is complete";

  messages_.shown.clear();
  Generate({L"rbtk_sample.dat"});
  EXPECT_TRUE(messages_.shown.empty());
  EXPECT_EQ(FilesBelow(work_ / L"winamp"), FilesBelow(kSampleOutput / L"winamp"));
}

}  // namespace
}  // namespace rbtk::test
