/*
 * Feeds small data files to rbtk::Run and checks everything that comes out of it: writer calls,
 * messages, status texts, registered builds and thrown failures. The fixture builds a source disc
 * on disk, writes each data file beside it and passes two recording writers that append to one
 * shared log, so the log also shows the order between them. Trouble shows in three ways: an
 * opening failure returns false with no writer call, a stop during the run returns false but still
 * finishes the writers, and a malformed line throws EngineError without a Finish.
 */
#include "data_file_interpreter.h"

#include <gtest/gtest.h>

#include "engine_error.h"
#include "file_system.h"
#include "run_recorder.h"
#include "test_folder.h"

namespace rbtk {
namespace {

using testing::RecordingHost;
using testing::RecordingWriter;
using testing::ScriptedMessages;
using Log = std::vector<std::string>;

// The header that every data file below starts with: the source disc is of
// edition EditionA when its LYRICS\INDEX.TXT has three lines.
constexpr const char kHeader[] =
    "[rbtk]\r\n"
    "Artist=Sample Artist\r\n"
    "penoratVer1=EditionA,LYRICS\\INDEX.TXT,line,3\r\n"
    "Keys=SMP\r\n";

// A source disc, a data file and two recording writers in a fresh folder.
class RunTest : public ::testing::Test {
 protected:
  // INDEX.TXT gets exactly the three lines that the EditionA rule in kHeader asks for. The lines
  // of 02.TXT all differ, so the text of an AddCue tells which lyric line was taken. The leading
  // "1." of its first line is expected to be gone from the cue.
  void SetUp() override {
    settings.PathPenorat = folder / "penorat";
    folder.Write("penorat\\LYRICS\\INDEX.TXT", "a\r\nb\r\nc\r\n");
    folder.Write("penorat\\LYRICS\\02.TXT", "1.一行目\r\n二行目\r\n三行目\r\n四行目\r\n五行目\r\n六行目\r\n");
  }

  // Each call overwrites rbtk.dat, but log, messages and host keep what earlier runs left in them.
  // A test that runs several files clears what it compares, or expects the sum. The order of the
  // two writers here is the order in which they appear in the log.
  bool RunData(const std::string& text) {
    folder.Write("rbtk.dat", text);
    return rbtk::Run(DataPath(), settings, {&first, &second}, host, abortRequested);
  }

  std::string DataPath() const { return folder / "rbtk.dat"; }

  // The failure raised by a run of `text`.
  std::string RunFailure(const std::string& text) {
    // The result of the run is dropped, because only the exception matters here. A run that does
    // not throw yields a marker text that equals no expected message, so the comparison fails and
    // shows why.
    try {
      RunData(text);
    } catch (const EngineError& error) {
      return error.what();
    }
    return "(no failure)";
  }

  // Only the calls of the first writer, without its name.
  Log FirstCalls() const {
    // rfind with position 0 can only match at the start, which makes it a prefix test. The two
    // characters cut off are the writer's name and the space after it.
    Log calls;
    for (const std::string& entry : log) {
      if (entry.rfind("1 ", 0) == 0) calls.push_back(entry.substr(2));
    }
    return calls;
  }

  // Declared first, so it is destroyed last: the folder outlives the settings that point into it
  // and the writers.
  testing::TestFolder folder;
  GenerationSettings settings;
  // Must stand before the two writers, which are constructed with it and record into it during the
  // run.
  Log log;
  RecordingWriter first{"1", log};
  RecordingWriter second{"2", log};
  RecordingHost host;
  // Not handed to Run, yet the messages of a run are found in it, so it has to exist before a test
  // calls Run. Tests put the answers to coming questions in it beforehand.
  ScriptedMessages messages;
  // Starts as true so that a test can see what Run does with it: a run that opens its file clears
  // it, and an opening failure leaves it as it was.
  bool abortRequested = true;
};

TEST_F(RunTest, WalksACompleteFile) {
  // Both editions' markers are there; the later rule decides: EditionB.
  folder.Write("penorat\\LYRICS2\\INDEX.TXT", "");
  std::string data =
      "[rbtk]\r\n"
      "Artist=Sample Artist\r\n"
      "DataVersion=3\r\n"
      "NecessaryExeVersion=1.0.0.0\r\n"
      "RecommendExeVersion=1.0.6.0\r\n"
      "penoratVer1=EditionA,LYRICS\\INDEX.TXT,line,3\r\n"
      "penoratVer2=EditionB,LYRICS2\\INDEX.TXT\r\n"
      "Keys=SMP\r\n"
      "[CDWords]\r\n"
      "Version=1\r\n"
      "[DSMP]\r\n"
      "Version=2\r\n"
      "Adjust=0\r\n"
      "Presenter=Sample Presenter\r\n"
      "\r\n"
      "[SMP01]\r\n"
      "DiskTitle=First Album\r\n"
      "CDWordsID=A1B2C3D4\r\n"
      "DSMPID=D4C3B2A1\r\n"
      "[SMP01\\01]\r\n"
      "01=Title,Instrumental\r\n"
      "[SMP01\\ 02 ]\r\n"
      "02=Title,Opening Song\r\n"
      "02=Data,LYRICS\\02.TXT\r\n"
      "02=Comment,words and music\r\n"
      "001=add,1250,1800\r\n"
      "002=add,1800,2420,ignored\r\n"
      "003=only,1,EditionB,add,2420,3000\r\n"
      "004=setline,6\r\n"
      "005=add,3000,3550\r\n";
  EXPECT_TRUE(RunData(data));
  EXPECT_FALSE(abortRequested);
  EXPECT_EQ(log, (Log{
                     "1 BeginDisc SMP01|First Album|A1B2C3D4|D4C3B2A1|Sample Artist",
                     "2 BeginDisc SMP01|First Album|A1B2C3D4|D4C3B2A1|Sample Artist",
                     "1 BeginTrack 01|Instrumental||",
                     "2 BeginTrack 01|Instrumental||",
                     "1 BeginTrack 02|Opening Song|LYRICS\\02.TXT|words and music",
                     "2 BeginTrack 02|Opening Song|LYRICS\\02.TXT|words and music",
                     "1 AddCue 1250|1800|一行目",
                     "2 AddCue 1250|1800|一行目",
                     "1 AddCue 1800|2420|二行目",
                     "2 AddCue 1800|2420|二行目",
                     "1 AddCue 2420|3000|三行目",
                     "2 AddCue 2420|3000|三行目",
                     "1 AddCue 3000|3550|六行目",
                     "2 AddCue 3000|3550|六行目",
                     "1 Finish",
                     "2 Finish",
                 }));
  // The sections CDWords and DSMP both have a key named Version, so the different values 1 and 2
  // show that each one reaches its own option.
  EXPECT_EQ(first.lastOptions.artist, "Sample Artist");
  EXPECT_EQ(first.lastOptions.cdwordsVersion, "1");
  EXPECT_EQ(first.lastOptions.dsmpVersion, "2");
  EXPECT_EQ(first.lastOptions.dsmpAdjust, "0");
  EXPECT_EQ(first.lastOptions.dsmpPresenter, "Sample Presenter");
  EXPECT_EQ(host.registeredBuilds, std::vector<int>{3});
  EXPECT_TRUE(messages.shown.empty());
}

// Rules are tried in file order and each match replaces the one before. EditionA matches by its
// three lines, then EditionB by its file alone. EditionC asks for four lines, EditionD has the
// unknown word "lines" although its count is right, and EditionE names a missing file, so none of
// these three replaces EditionB. The "only" cue is therefore used and the "except" cue is skipped.
TEST_F(RunTest, TheLaterMatchingEditionRuleWins) {
  folder.Write("penorat\\B.TXT", "");
  std::string cues =
      "[SMP01]\r\n[SMP01\\01]\r\n01=Data,LYRICS\\02.TXT\r\n"
      "001=only,1,EditionB,add,1,2\r\n002=except,1,EditionB,add,3,4\r\n";
  // EditionB's marker exists; the rule with a wrong line count changes nothing.
  EXPECT_TRUE(RunData(std::string(kHeader) + "penoratVer2=EditionB,B.TXT\r\n" +
                      "penoratVer3=EditionC,LYRICS\\INDEX.TXT,line,4\r\n" +
                      "penoratVer4=EditionD,LYRICS\\INDEX.TXT,lines,3\r\n" +
                      "penoratVer5=EditionE,MISSING.TXT\r\n\r\n" + cues));
  EXPECT_EQ(FirstCalls(), (Log{"BeginDisc SMP01||||Sample Artist", "BeginTrack 01||LYRICS\\02.TXT|",
                               "AddCue 1|2|一行目", "Finish"}));
}

// A disc or track is not begun at its section line but when a later line ends its header lines,
// because title, IDs and artist have to be known first. The cases show which lines end a block and
// what is lost when none does.
TEST_F(RunTest, BlockEndRules) {
  // The body follows kHeader and one blank line. The calls are those of the first writer without
  // the closing Finish, which the loop adds.
  struct Case {
    const char* name;
    std::string body;
    Log calls;
  };
  // In the case about cue lines, the skipped ones use up no lyric line: 001 is excluded by its
  // edition, the keys 01 and 0001 do not have three characters, and jump is unknown, so 003 still
  // gets line one. Then setline takes " 5 " with its spaces, and a later setline,1 moves back to
  // the first line. In the artist case, Guest lasts through the first disc that has a track, and
  // SMP03 has the header's artist again.
  const Case cases[] = {
      {"a disc section right after another",
       "[SMP01]\r\nDiskTitle=One\r\nCDWordsID=C1\r\n[SMP02]\r\n[SMP02\\01]\r\n01=Title,T\r\n\r\n",
       {"BeginDisc SMP01|One|C1||Sample Artist", "BeginDisc SMP02||||Sample Artist",
        "BeginTrack 01|T||"}},
      {"a blank line inside a disc block drops its tracks",
       "[SMP01]\r\nDiskTitle=One\r\n\r\n[SMP01\\01]\r\n01=Title,T\r\n01=Data,LYRICS\\02.TXT\r\n"
       "001=add,1,2\r\n",
       {"BeginDisc SMP01|One|||Sample Artist"}},
      {"a track without Data ignores its cues",
       "[SMP01]\r\n[SMP01\\01]\r\n01=Title,T1\r\n001=add,1,2\r\n[SMP01\\02]\r\n"
       "02=Data,LYRICS\\02.TXT\r\n001=add,3,4\r\n",
       {"BeginDisc SMP01||||Sample Artist", "BeginTrack 01|T1||", "BeginTrack 02||LYRICS\\02.TXT|",
        "AddCue 3|4|一行目"}},
      {"the artist of a disc without tracks carries over",
       "[SMP01]\r\nArtist=Guest\r\n\r\n[SMP02]\r\n[SMP02\\01]\r\n\r\n[SMP03]\r\n\r\n",
       {"BeginDisc SMP01||||Guest", "BeginDisc SMP02||||Guest", "BeginTrack 01|||",
        "BeginDisc SMP03||||Sample Artist"}},
      {"header lines at the end of the file never begin",
       "[SMP01]\r\n[SMP01\\01]\r\n01=Title,T\r\n\r\n[SMP02]\r\nDiskTitle=Two\r\n",
       {"BeginDisc SMP01||||Sample Artist", "BeginTrack 01|T||"}},
      {"a track header of another disc ends the block",
       "[SMP01]\r\n[SMP02\\01]\r\n01=Title,T\r\n",
       {"BeginDisc SMP01||||Sample Artist"}},
      {"a track header line of its own ends the block",
       "[SMP01]\r\n[SMP01\\01]\r\n[SMP01\\02]\r\n02=Title,T2\r\n\r\n",
       {"BeginDisc SMP01||||Sample Artist", "BeginTrack 01|||", "BeginTrack 02|T2||"}},
      {"cue lines with conditions, other lengths and unknown keywords",
       "[SMP01]\r\n[SMP01\\01]\r\n01=only,1,EditionA,Data,LYRICS\\02.TXT\r\n01=except,1,EditionA,Title,X\r\n"
       "001=except,1,EditionA,add,1,2\r\n01=add,5,6\r\n0001=add,7,8\r\n002=jump,1\r\n003=add,3,4\r\n"
       "004=setline, 5 \r\n005=add,9,10\r\n006=setline,1\r\n007=add,11,12\r\n",
       {"BeginDisc SMP01||||Sample Artist", "BeginTrack 01||LYRICS\\02.TXT|", "AddCue 3|4|一行目",
        "AddCue 9|10|五行目", "AddCue 11|12|一行目"}},
      {"disc headers holding a backslash or outside the key list are ignored",
       "[SMP\\01]\r\nDiskTitle=X\r\n[XSMP]\r\nDiskTitle=Y\r\n",
       {}},
  };
  for (const Case& c : cases) {
    // The log would otherwise still hold the calls of the previous case.
    log.clear();
    EXPECT_TRUE(RunData(std::string(kHeader) + "\r\n" + c.body)) << c.name;
    Log expected = c.calls;
    expected.push_back("Finish");
    EXPECT_EQ(FirstCalls(), expected) << c.name;
  }
}

// These failures are found before any line is processed, so they come as a message and a false
// result, not as an exception. Run is called directly because each case needs its own path.
TEST_F(RunTest, OpeningFailuresShowTheirMessageAndCallNoWriter) {
  struct Case {
    std::string path;
    const char* content;  // written to rbtk.dat first, if given
    std::string message;
  };
  // Three files that exist but do not begin with the exact line "[rbtk]": one has no line at all,
  // one has a space after the bracket, and one has a byte order mark before it.
  folder.Write("empty.dat", "");
  folder.Write("spaced.dat", "[rbtk] \r\nKeys=SMP\r\n");
  folder.Write("bom.dat", "\xEF\xBB\xBF[rbtk]\r\n");
  // An empty path has a message of its own. A folder is reported just like a path where nothing
  // exists, since neither is a file that can be read.
  const Case cases[] = {
      {"", nullptr, "「るびてかデータファイル」\nを指定して下さい"},
      {folder / "none.dat", nullptr, ShownPath(folder / "none.dat") + "に\nるびてかデータファイルが存在しません"},
      {folder.Path(), nullptr, ShownPath(folder.Path()) + "に\nるびてかデータファイルが存在しません"},
      {folder / "empty.dat", nullptr, ShownPath(folder / "empty.dat") + "は\nるびてかデータファイルではないか壊れています"},
      {folder / "spaced.dat", nullptr, ShownPath(folder / "spaced.dat") + "は\nるびてかデータファイルではないか壊れています"},
      {folder / "bom.dat", nullptr, ShownPath(folder / "bom.dat") + "は\nるびてかデータファイルではないか壊れています"},
  };
  for (const Case& c : cases) {
    messages.shown.clear();
    EXPECT_FALSE(rbtk::Run(c.path, settings, {&first}, host, abortRequested)) << c.path;
    ASSERT_EQ(messages.shown.size(), 1u) << c.path;
    EXPECT_EQ(messages.shown[0].text, c.message);
    EXPECT_EQ(messages.shown[0].type, MessageType::Error);
    EXPECT_EQ(messages.shown[0].buttons, unsigned{kButtonOk});
    EXPECT_EQ(messages.shown[0].helpContext, 26);
  }
  // Not even Finish is called, unlike in runs that stop after they have opened their file.
  EXPECT_TRUE(log.empty());
  EXPECT_TRUE(abortRequested) << "opening failures leave the flag alone";
  EXPECT_TRUE(host.positions.empty());
}

// The edition check comes when the header ends, and here the file ends first. So the run succeeds
// although no penoratVer rule has named an edition, and the writers are still finished.
TEST_F(RunTest, AHeaderAloneRunsToItsEndWithoutTheEditionCheck) {
  EXPECT_TRUE(RunData("[rbtk]\r\nArtist=A\r\nDataVersion=7\r\n"));
  EXPECT_EQ(log, (Log{"1 Finish", "2 Finish"}));
  EXPECT_TRUE(messages.shown.empty());
  EXPECT_EQ(host.registeredBuilds, std::vector<int>{7});
}

// The source folder does not exist, so the EditionA rule finds no file and no edition is known
// when the blank line ends the header. The run stops there: SMP01 is never begun, but both writers
// get their Finish.
TEST_F(RunTest, AnUnknownSourceDiscStopsTheRunAfterTheHeader) {
  settings.PathPenorat = folder / "elsewhere";
  EXPECT_FALSE(RunData("[rbtk]\r\nDataVersion=5\r\npenoratVer1=EditionA,LYRICS\\INDEX.TXT\r\n"
                       "DataVersion=6\r\nKeys=SMP\r\n\r\n[SMP01]\r\n\r\n"));
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text, ShownPath(folder / "elsewhere") +
                                        "に\nぺのらと（ぱる弐）が存在しないか、\n認識できないバージョンのぺのらとです");
  EXPECT_EQ(messages.shown[0].type, MessageType::Error);
  EXPECT_EQ(messages.shown[0].buttons, unsigned{kButtonOk});
  EXPECT_EQ(messages.shown[0].helpContext, 28);
  EXPECT_TRUE(abortRequested);
  EXPECT_EQ(log, (Log{"1 Finish", "2 Finish"}));
  // Both DataVersion lines count, including the one after the rule that failed, because the check
  // waits for the end of the header.
  EXPECT_EQ(host.registeredBuilds, (std::vector<int>{5, 6})) << "registered as soon as read";
}

TEST_F(RunTest, VersionDemands) {
  const std::string necessary =
      "このデータファイルは、バージョン 1.0.6.74 以上の実行ファイルを最低限必要としています\n"
      "この実行ファイルのバージョンはそれよりも低いため、歌詞データが生成できません";
  const std::string recommended =
      "このデータファイルは、バージョン 1.0.6.74 以上の実行ファイルの使用を推奨しています\n"
      "この実行ファイルのバージョンはそれよりも低いため、一部の機能が使用できない場合があります\n"
      "データの生成を中止しますか？それとも無視して生成を続行しますか？";
  const std::string whereToGet =
      "るびてか実行ファイルの最新版の入手先については\nヘルプファイル、"
      "または「ヘルプ」－「るびてかについて」を参照して下さい";
  struct Case {
    const char* line;
    MessageResult answer;
    bool result;
    std::vector<std::string> texts;
  };
  const Case cases[] = {
      {"NecessaryExeVersion=1.0.6.73", MessageResult::Ok, true, {}},
      {"RecommendExeVersion=1.0.6.73", MessageResult::Ok, true, {}},
      {"NecessaryExeVersion=1.0.6.74", MessageResult::Ok, false, {necessary, whereToGet}},
      {"RecommendExeVersion=1.0.6.74", MessageResult::Ignore, true, {recommended}},
      {"RecommendExeVersion=1.0.6.74", MessageResult::Abort, false, {recommended, whereToGet}},
      {"RecommendExeVersion=1.0.6.74", MessageResult::Cancel, false, {recommended, whereToGet}},
  };
  for (const Case& c : cases) {
    messages.shown.clear();
    // The scripted answer is used for the question about the recommended version. The other cases
    // give Ok, which decides nothing.
    messages.answers = {c.answer};
    log.clear();
    // The stop takes effect before the line after the demand.
    EXPECT_EQ(RunData(std::string("[rbtk]\r\n") + c.line + "\r\nDataVersion=9\r\n"), c.result) << c.line;
    EXPECT_EQ(log, (Log{"1 Finish", "2 Finish"}));
    // An ASSERT, because the loop below indexes the messages by the expected count.
    ASSERT_EQ(messages.shown.size(), c.texts.size()) << c.line;
    for (std::size_t i = 0; i < c.texts.size(); ++i) EXPECT_EQ(messages.shown[i].text, c.texts[i]);
  }
  // The host is not reset between cases, so this is the sum over all six runs: the first, second
  // and fourth got as far as DataVersion.
  EXPECT_EQ(host.registeredBuilds, (std::vector<int>{9, 9, 9})) << "only the runs that went on";

  messages.shown.clear();
  messages.answers = {MessageResult::Abort};
  RunData("[rbtk]\r\nNecessaryExeVersion=1.0.6.74\r\nRecommendExeVersion=2.0.0.0\r\n");
  // Two messages, not more: the run has stopped before the line with the recommended version,
  // which would have asked its own question.
  ASSERT_EQ(messages.shown.size(), 2u);
  EXPECT_EQ(messages.shown[0].type, MessageType::Error);
  EXPECT_EQ(messages.shown[0].buttons, unsigned{kButtonOk | kButtonHelp});
  EXPECT_EQ(messages.shown[0].helpContext, 31);
  EXPECT_EQ(messages.shown[1].type, MessageType::Information);
  EXPECT_EQ(messages.shown[1].buttons, unsigned{kButtonOk | kButtonHelp});
  EXPECT_EQ(messages.shown[1].helpContext, 33);

  // The question itself: a warning that offers Abort and Ignore, with a help page other than those
  // of the two messages above.
  messages.shown.clear();
  messages.answers = {MessageResult::Ignore};
  RunData("[rbtk]\r\nRecommendExeVersion=2.0.0.0\r\n");
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].type, MessageType::Warning);
  EXPECT_EQ(messages.shown[0].buttons, unsigned{kButtonAbort | kButtonIgnore | kButtonHelp});
  EXPECT_EQ(messages.shown[0].helpContext, 32);
}

// Status texts come as pairs of a field number and a text: 1 is the disc title, 2 the song title
// and 3 the progress. The percentage is that of the lines already finished, rounded down, so the
// last line is handled at 199 of 200, which gives 99 %, and 100 % never appears.
TEST_F(RunTest, ProgressAndStatus) {
  // Nine lines of header, disc and track, then blank lines up to 200.
  std::string data = std::string(kHeader) + "\r\n[SMP01]\r\nDiskTitle=First\r\n[SMP01\\01]\r\n01=Title,Song\r\n";
  // The four lines of kHeader, a blank line and four lines of disc and track make nine, so the
  // loop starts at ten and the file has exactly 200 lines.
  for (int line = 10; line <= 200; ++line) data += "\r\n";
  EXPECT_TRUE(RunData(data));
  EXPECT_EQ(host.maximum, 200u);
  ASSERT_FALSE(host.statuses.empty());
  EXPECT_EQ(host.statuses.front(), (std::pair<int, std::string>{3, "0 %"}));
  EXPECT_EQ(host.statuses.back(), (std::pair<int, std::string>{3, "99 %"}));
  for (const auto& status : host.statuses) EXPECT_NE(status.second, "100 %");
  // The disc title empties the song title; each title shows the progress again.
  auto at = [&](std::size_t i) { return host.statuses[i]; };
  // Progress texts may come before the first title, so the test searches for the first disc title
  // and counts from there.
  std::size_t disc = 0;
  while (at(disc).first != 1) ++disc;
  EXPECT_EQ(at(disc), (std::pair<int, std::string>{1, "First"}));
  EXPECT_EQ(at(disc + 1), (std::pair<int, std::string>{2, ""}));
  EXPECT_EQ(at(disc + 2), (std::pair<int, std::string>{3, "3 %"}));
  EXPECT_EQ(at(disc + 5), (std::pair<int, std::string>{2, "Song"}));
  EXPECT_EQ(at(disc + 6), (std::pair<int, std::string>{3, "4 %"}));
}

TEST_F(RunTest, TheAbortButtonEndsTheRunAfterTheCurrentLine) {
  std::string data = std::string(kHeader) +
                     "\r\n[SMP01]\r\n[SMP01\\01]\r\n01=Data,LYRICS\\02.TXT\r\n001=add,1,2\r\n002=add,3,4\r\n";
  // Line 9 is the first cue line; the button is pressed while it is handled.
  host.onPendingMessages = [&](int count) {
    // Sets the very variable that Run was given. Setting it before the call would have no effect,
    // because Run clears it once the file is open.
    if (count == 9) abortRequested = true;
  };
  EXPECT_FALSE(RunData(data));
  EXPECT_EQ(FirstCalls(), (Log{"BeginDisc SMP01||||Sample Artist", "BeginTrack 01||LYRICS\\02.TXT|",
                               "AddCue 1|2|一行目", "Finish"}));
}

// A refusal takes effect at once: the second writer is not even asked to begin SMP02, and SMP03 is
// never reached. The refused call is in the log because the recorder notes it before it refuses.
// Both writers are finished, including the one that refused.
TEST_F(RunTest, AWriterThatCannotPrepareADiscStopsTheRun) {
  first.refusedDiscs = {"SMP02"};
  EXPECT_FALSE(RunData(std::string(kHeader) + "\r\n[SMP01]\r\n\r\n[SMP02]\r\n\r\n[SMP03]\r\n\r\n"));
  EXPECT_TRUE(abortRequested);
  EXPECT_EQ(log, (Log{"1 BeginDisc SMP01||||Sample Artist", "2 BeginDisc SMP01||||Sample Artist",
                      "1 BeginDisc SMP02||||Sample Artist", "1 Finish", "2 Finish"}));
}

// The line number is that of the line being handled when the trouble shows, which is not always
// the line that caused it. The exception leaves Run directly, so no writer is finished.
TEST_F(RunTest, MalformedLinesNameTheFileAndLineAndStopThere) {
  struct Case {
    std::string body;  // after the header and a disc with one lyric track
    int line;
    std::string reason;
  };
  const std::string track = "[SMP01]\r\n[SMP01\\01]\r\n01=Data,LYRICS\\02.TXT\r\n";  // lines 5 to 7
  const std::string lyricPath = settings.PathPenorat + "\\LYRICS\\02.TXT";
  const Case cases[] = {
      {track + "001=add,1\r\n", 8, "項目が足りません"},
      {track + "001=setline,x\r\n", 8, "数値ではありません「x」"},
      {track + "001=only,x,A,add,1,2\r\n", 8, "数値ではありません「x」"},
      {track + "001=only,2,EditionA\r\n", 8, "項目が足りません"},
      {track + "001=only,1,EditionA\r\n", 8, "項目が足りません"},
      {track + "001=setline,8\r\n002=add,1,2\r\n", 9, "歌詞ファイル「" + ShownPath(lyricPath) + "」には 8 行目がありません"},
      {track + "\r\n", 8, "歌詞ファイルのあるトラックに、キューの行がありません"},
      {"[SMP01]\r\n[SMP01\\01]\r\n01=Data,NONE.TXT\r\n001=add,1,2\r\n", 8,
       "「" + ShownPath(settings.PathPenorat + "\\NONE.TXT") + "」を読み込めません"},
      {"[SMP01]\r\n[SMP01\\01]\r\n01=Title\r\n", 7, "項目が足りません"},
      {"[SMP01]\r\n[SMP01\\01]\r\n01=Data\r\n", 7, "項目が足りません"},
  };
  for (const Case& c : cases) {
    log.clear();
    EXPECT_EQ(RunFailure(std::string(kHeader) + c.body),
              ShownPath(DataPath()) + "の " + std::to_string(c.line) + " 行目：\n" + c.reason)
        << c.body;
    // Looks through the calls of both writers. BeginDisc and BeginTrack may be there, because they
    // can come before the faulty line.
    for (const std::string& call : log) {
      EXPECT_EQ(call.find("Finish"), std::string::npos) << "Finish after a failure: " << c.body;
      EXPECT_EQ(call.find("AddCue"), std::string::npos) << "a cue from a malformed line: " << c.body;
    }
  }
}

TEST_F(RunTest, MalformedHeaderLines) {
  struct Case {
    const char* line;
    std::string reason;
  };
  // A number too large for 32 bits gets the same reason as one with a letter in it. A version
  // needs four parts: with three the whole text is quoted, while in "1.0.6.73." everything after
  // the third dot is taken as the last number, so only "73." is quoted. The line-count cases name
  // INDEX.TXT, which exists, since the count is read only after the file is found.
  const Case cases[] = {
      {"DataVersion=3a", "数値ではありません「3a」"},
      {"DataVersion=99999999999", "数値ではありません「99999999999」"},
      {"NecessaryExeVersion=1.0.6", "バージョンの形式ではありません「1.0.6」"},
      {"RecommendExeVersion=1.0.6.73.", "数値ではありません「73.」"},
      {"penoratVer9=EditionZ", "項目が足りません"},
      {"penoratVer9=EditionZ,LYRICS\\INDEX.TXT,line", "項目が足りません"},
      {"penoratVer9=EditionZ,LYRICS\\INDEX.TXT,line,three", "数値ではありません「three」"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RunFailure(std::string("[rbtk]\r\n") + c.line + "\r\n"),
              ShownPath(DataPath()) + "の 2 行目：\n" + c.reason)
        << c.line;
  }
  // A rule whose file is missing is not read any further.
  EXPECT_TRUE(RunData("[rbtk]\r\npenoratVer9=EditionZ,MISSING.TXT,line,three\r\n"));
}

}  // namespace
}  // namespace rbtk
