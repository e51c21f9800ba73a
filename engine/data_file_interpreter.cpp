#include "data_file_interpreter.h"

#include "data_line.h"
#include "decimal_number.h"
#include "engine_error.h"
#include "file_system.h"
#include "help_contexts.h"
#include "lyric_source.h"
#include "message_catalog.h"
#include "message_dlg.h"
#include "program_version.h"
#include "sjis_text.h"
#include "text_lines.h"

namespace rbtk {
namespace {

enum class State {
  Outside,
  FileHeader,
  CDWordsSection,
  DSMPSection,
  DiscHeader,
  DiscBody,
  TrackHeader,
  TrackStart,
  TrackCues,
};

// What becomes of the current line after a step.
enum class Next {
  Handle,    // go on with the state handler, same line
  NextLine,  // the line is done
  Again,     // hand the line back: every step once more for it
  Stop,      // leave the loop at once
};

class Interpreter {
 public:
  Interpreter(LineRange lines, const GenerationSettings& settings,
              const std::vector<LyricsWriter*>& writers, RunHost& host, bool& abortRequested)
      : lines_(lines), settings_(settings), writers_(writers), host_(host), abort_(abortRequested) {}

  // The line loop; throws EngineError about the line it stopped at.
  void WalkLines(const std::string& path) {
    lineCount_ = lines_.size();
    host_.SetProgressMaximum(lineCount_);
    for (LineRange::Iterator line = lines_.begin(); line != lines_.end() && !abort_; ++line, ++lineIndex_) {
      line_ = *line;
      Next next;
      try {
        // A line handed back goes through every step again, within the same
        // turn of the loop.
        do next = HandleLine();
        while (next == Next::Again);
      } catch (const EngineError& error) {
        EngineError located(
            MessageText<MessageId::AtLine>(ShownPath(path), std::to_string(lineIndex_ + 1), error.what()));
        if (!host_.ContinueAfterFailedLine(located)) throw located;
        next = Next::NextLine;
      }
      if (next == Next::Stop) break;
    }
    for (LyricsWriter* writer : writers_) writer->Finish();
  }

 private:
  std::string_view Line() const { return line_; }

  // Field i of the current line; a line that lacks it is malformed.
  std::string_view Field(std::size_t i) const {
    if (i >= fields_.size()) throw EngineError(MessageText<MessageId::MissingField>());
    return fields_[i];
  }

  Next HandleLine() {
    ShowProgress();
    host_.ProcessPendingMessages();
    SplitDataLine(Line(), fields_);
    if (fields_.empty() && state_ != State::Outside) {
      Next next = EndBlock();
      if (next != Next::Handle) return next;
    }
    return HandleInState();
  }

  void ShowProgress() {
    host_.SetProgressPosition(lineIndex_);
    unsigned long long percent = static_cast<unsigned long long>(lineIndex_) * 100 / lineCount_;
    // Made anew only when it changes: a data file has many lines to a percent.
    if (percentText_.empty() || percent != shownPercent_) {
      shownPercent_ = percent;
      percentText_ = std::to_string(percent) + " %";
    }
    host_.SetStatus(3, percentText_);
  }

  // A non-key line while inside a section or block.
  Next EndBlock() {
    if (state_ == State::DiscHeader) {
      disc_.artist = currentArtist_;
      for (LyricsWriter* writer : writers_) {
        if (!writer->BeginDisc(disc_, options_)) {
          abort_ = true;
          return Next::Stop;
        }
      }
      state_ = State::DiscBody;
    }
    if (state_ == State::DiscBody || state_ == State::TrackCues) {
      std::size_t backslash = TrackHeaderBackslash();
      if (backslash != std::string::npos) {
        BeginTrackHeader(backslash);
        return Next::NextLine;
      }
    }
    switch (state_) {
      case State::FileHeader:
        currentArtist_ = options_.artist;
        if (edition_.empty()) {
          MessageDlg(MessageText<MessageId::UnknownSource>(ShownPath(settings_.PathPenorat)), MessageType::Error,
                     kButtonOk, kHelpUnknownSource);
          abort_ = true;
          return Next::Stop;
        }
        state_ = State::Outside;
        break;
      case State::TrackHeader:
        state_ = State::TrackStart;
        break;
      default:  // the end of a player section, a disc or a track's cues
        disc_.title.clear();
        disc_.cdwordsId.clear();
        disc_.dsmpId.clear();
        state_ = State::Outside;
        break;
    }
    return Next::Handle;
  }

  // Where the backslash of a track header of the current disc stands, or npos
  // when the line is none: the text from its second character up to its
  // first backslash (a byte search: disc keys hold no byte 5C) is the disc key.
  std::size_t TrackHeaderBackslash() const {
    std::size_t backslash = Line().find('\\');
    bool ofThisDisc = backslash != std::string::npos && backslash >= 1 &&
                      Line().compare(1, backslash - 1, disc_.key) == 0;
    return ofThisDisc ? backslash : std::string::npos;
  }

  void BeginTrackHeader(std::size_t backslash) {
    std::size_t bracket = Line().find(']', backslash + 1);
    std::size_t end = bracket == std::string::npos ? Line().size() : bracket;
    track_ = TrackInfo{};
    track_.number = TrimControls(std::string_view(Line()).substr(backslash + 1, end - backslash - 1));
    currentArtist_ = options_.artist;
    state_ = State::TrackHeader;
  }

  Next HandleInState() {
    switch (state_) {
      case State::Outside: return HandleOutside();
      case State::FileHeader: return HandleFileHeader();
      case State::CDWordsSection:
        if (Field(0) == "Version") options_.cdwordsVersion = Field(1);
        return Next::NextLine;
      case State::DSMPSection: return HandleDSMPSection();
      case State::DiscHeader: return HandleDiscHeader();
      case State::DiscBody: return Next::NextLine;
      case State::TrackHeader: return HandleTrackHeader();
      case State::TrackStart: return HandleTrackStart();
      case State::TrackCues: return HandleTrackCues();
    }
    return Next::NextLine;
  }

  Next HandleOutside() {
    std::string_view line = Line();
    if (line == "[rbtk]") {
      state_ = State::FileHeader;
    } else if (line == "[CDWords]") {
      state_ = State::CDWordsSection;
    } else if (line == "[DSMP]") {
      state_ = State::DSMPSection;
    } else if (keyList_.Matches(line) && line.find('\\') == std::string::npos) {
      disc_.key = line.substr(1, line.size() - 2);
      state_ = State::DiscHeader;
    }
    return Next::NextLine;
  }

  Next HandleFileHeader() {
    std::string_view key = Field(0);
    if (key == "Artist") {
      options_.artist = Field(1);
    } else if (key == "DataVersion") {
      host_.RegisterDataFile(ParseDecimal(Field(1)));
    } else if (key == "NecessaryExeVersion") {
      if (VersionNumber(Field(1)) > ProgramVersionNumber()) {
        MessageDlg(MessageText<MessageId::ProgramTooOld>(Field(1)), MessageType::Error, kButtonOk | kButtonHelp,
                   kHelpProgramTooOld);
        ShowWhereToGet();
        abort_ = true;
      }
    } else if (key == "RecommendExeVersion") {
      if (VersionNumber(Field(1)) > ProgramVersionNumber()) {
        MessageResult answer = MessageDlg(MessageText<MessageId::NewerRecommended>(Field(1)), MessageType::Warning,
                                          kButtonAbort | kButtonIgnore | kButtonHelp, kHelpNewerRecommended);
        if (answer != MessageResult::Ignore) {
          ShowWhereToGet();
          abort_ = true;
        }
      }
    } else if (key.compare(0, 10, "penoratVer") == 0) {
      ApplyEditionRule();
    } else if (key == "Keys") {
      keyList_ = DiscKeyList({fields_.begin() + 1, fields_.end()});
    }
    return Next::NextLine;
  }

  void ShowWhereToGet() {
    MessageDlg(MessageText<MessageId::WhereToGet>(), MessageType::Information, kButtonOk | kButtonHelp,
               kHelpWhereToGet);
  }

  // penoratVerN=label,file[,line,count]: the source disc is of edition
  // `label` when `file` exists there (with exactly `count` lines).
  void ApplyEditionRule() {
    std::string marker = CollapseBackslashes(settings_.PathPenorat + "\\" + std::string(Field(2)));
    if (!FileExists(marker)) return;
    if (fields_.size() < 4) {
      edition_ = Field(1);
    } else if (Field(3) == "line") {
      int expected = ParseDecimal(Field(4));
      if (expected >= 0 && ReadTextFile(marker).Lines().size() == static_cast<std::size_t>(expected)) {
        edition_ = Field(1);
      }
    }
  }

  Next HandleDSMPSection() {
    std::string_view key = Field(0);
    if (key == "Adjust") options_.dsmpAdjust = Field(1);
    if (key == "Presenter") options_.dsmpPresenter = Field(1);
    if (key == "Version") options_.dsmpVersion = Field(1);
    return Next::NextLine;
  }

  Next HandleDiscHeader() {
    std::string_view key = Field(0);
    if (key == "DiskTitle") {
      disc_.title = Field(1);
      host_.SetStatus(1, disc_.title);
      host_.SetStatus(2, "");
      ShowProgress();
    } else if (key == "CDWordsID") {
      disc_.cdwordsId = Field(1);
    } else if (key == "DSMPID") {
      disc_.dsmpId = Field(1);
    } else if (key == "Artist") {
      currentArtist_ = Field(1);
    }
    return Next::NextLine;
  }

  // Follows "only"/"except" conditions from field 1 on. False when one fails
  // and the line is to be ignored; else the conditions are removed and field
  // 1 is the line's keyword.
  bool ConditionsHold() {
    std::size_t keyword = 1;
    while (keyword < fields_.size() && (fields_[keyword] == "only" || fields_[keyword] == "except")) {
      if (!EditionConditionHolds(fields_, keyword, edition_)) return false;
    }
    fields_.erase(fields_.begin() + 1, fields_.begin() + static_cast<std::ptrdiff_t>(keyword));
    return true;
  }

  Next HandleTrackHeader() {
    if (Field(0).size() != 2) {
      state_ = State::TrackStart;
      return HandleTrackStart();
    }
    if (!ConditionsHold()) return Next::NextLine;
    std::string_view keyword = Field(1);
    if (keyword == "Title") {
      track_.title = Field(2);
      host_.SetStatus(2, track_.title);
      ShowProgress();
    } else if (keyword == "Data") {
      track_.data = Field(2);
    } else if (keyword == "Comment") {
      track_.comment = Field(2);
    }
    return Next::NextLine;
  }

  Next HandleTrackStart() {
    for (LyricsWriter* writer : writers_) writer->BeginTrack(disc_, track_, options_);
    if (track_.data.empty()) {
      state_ = State::DiscBody;
      return Next::Again;
    }
    // The track's cue lines follow even when its lyrics cannot be read and
    // the run goes on (see RunHost::ContinueAfterFailedLine); their cues are
    // then passed over.
    state_ = State::TrackCues;
    lyricsLoaded_ = false;
    lyrics_.Load(settings_.PathPenorat + "\\" + track_.data);
    lyricsLoaded_ = true;
    return HandleTrackCues();
  }

  Next HandleTrackCues() {
    if (fields_.empty()) {
      throw EngineError(MessageText<MessageId::NoCueLines>());
    }
    // Other key lines lie outside the format; they are passed over.
    if (Field(0).size() != 3 || !ConditionsHold()) return Next::NextLine;
    std::string_view keyword = Field(1);
    if (keyword == "add") {
      if (!lyricsLoaded_) return Next::NextLine;
      const Cue cue{Field(2), Field(3), lyrics_.TakeLine()};
      for (LyricsWriter* writer : writers_) writer->AddCue(cue);
    } else if (keyword == "setline") {
      lyrics_.SetLine(ParseDecimal(TrimControls(Field(2))));
    }
    return Next::NextLine;
  }

  const LineRange lines_;
  const GenerationSettings& settings_;
  const std::vector<LyricsWriter*>& writers_;
  RunHost& host_;
  bool& abort_;

  std::size_t lineCount_ = 0;
  std::size_t lineIndex_ = 0;  // of line_, from 0
  std::string_view line_;
  State state_ = State::Outside;
  DataFields fields_;
  DiscKeyList keyList_;
  FormatOptions options_;
  DiscInfo disc_;
  TrackInfo track_;
  SourceEdition edition_;
  std::string currentArtist_;
  LyricSource lyrics_;
  bool lyricsLoaded_ = false;
  unsigned long long shownPercent_ = 0;
  std::string percentText_;  // status 3 for shownPercent_
};

void ShowDataFileMessage(const std::string& text) {
  MessageDlg(text, MessageType::Error, kButtonOk, kHelpDataFile);
}

}  // namespace

bool Run(const std::string& path, const GenerationSettings& settings,
         const std::vector<LyricsWriter*>& writers, RunHost& host, bool& abortRequested) {
  if (path.empty()) {
    ShowDataFileMessage(MessageText<MessageId::DataFileNotGiven>());
    return false;
  }
  if (!FileExists(path)) {
    ShowDataFileMessage(MessageText<MessageId::NoDataFile>(ShownPath(path)));
    return false;
  }
  SplitText text = ReadTextFile(path);
  LineRange lines = text.Lines();
  if (lines.begin() == lines.end() || *lines.begin() != "[rbtk]") {
    ShowDataFileMessage(MessageText<MessageId::NotDataFile>(ShownPath(path)));
    return false;
  }
  abortRequested = false;
  Interpreter(lines, settings, writers, host, abortRequested).WalkLines(path);
  return !abortRequested;
}

}  // namespace rbtk
