/*
 * Shows a run on the terminal: messages and a progress line redrawn in place go to standard error,
 * one summary per data file to standard output. DataFileStarting resets the per-file state,
 * SetStatus updates the progress line and DataFileDone sums up. Whatever prints a full line calls
 * ClearProgress first, or its text would land on top of the progress line.
 */
#include "console_host.h"

#include "message_catalog.h"
#include "output_formats.h"
#include "sjis_text.h"
#include "terminal.h"

namespace rbtk::cli {
namespace {

// The progress line stays within one line of a narrow terminal, so that
// "\r" redraws it in place; spaces up to this width wipe what stood there.
// A Shift-JIS character takes as many columns as it has bytes.
constexpr std::size_t kProgressWidth = 76;

// The first `width` bytes of `text` or fewer, never half a character.
std::string Clip(const std::string& text, std::size_t width) {
  // With width 5 and three two-byte characters the result is 4 bytes, as a third character would
  // reach 6.
  std::size_t end = 0;
  while (end < text.size() && end + CharLength(text, end) <= width) end += CharLength(text, end);
  return text.substr(0, end);
}

}  // namespace

// Answers without asking anyone. Where Ignore is offered, the option decides between Ignore and
// Abort; other messages get Ok.
MessageResult ConsoleHost::Present(const Message& message) {
  ClearProgress();
  Write(Stream::Error, std::string(MessageKindName(message.type)) + ": " + message.text + "\n");
  if (message.buttons & kButtonIgnore) {
    if (options_.ignoreRecommended) return MessageResult::Ignore;
    if (message.buttons & kButtonAbort) return MessageResult::Abort;
  }
  return MessageResult::Ok;
}

// Only prints; counting the problem is left to the caller.
void ConsoleHost::ShowFailure(const std::string& text) {
  ClearProgress();
  Write(Stream::Error, std::string(MessageKindName(MessageType::Error)) + ": " + text + "\n");
}

void ConsoleHost::ShowWarning(const NativePath& path, const std::string& why) {
  ClearProgress();
  WritePath(Stream::Error, std::string(MessageKindName(MessageType::Warning)) + ": ", path, ": " + why + "\n");
}

void ConsoleHost::DataFileStarting(const std::string& path) {
  // fileProblems_ starts again for each file, while problems_ keeps adding up over the whole run.
  fileName_ = DataFileName(path);
  for (std::string& status : status_) status.clear();
  fileProblems_ = 0;
  RedrawProgress();
}

void ConsoleHost::DataFileDone(const std::string&, bool completed, const RunTally& tally) {
  ClearProgress();
  std::string summary = MessageText<MessageId::SummaryCounts>(fileName_, std::to_string(tally.discs),
                                                             std::to_string(tally.tracks), std::to_string(tally.cues));
  if (options_.checking) {
    // A check that stopped early counts as one more problem: two failed lines and then a stop give
    // 3.
    if (!completed) {
      ++problems_;
      ++fileProblems_;
    }
    summary += MessageText<MessageId::SummaryProblems>(std::to_string(fileProblems_));
  } else {
    summary += MessageText<MessageId::SummaryFiles>();
    for (std::size_t i = 0; i < kFormatCount; ++i) {
      // The index serves both kOutputFormats and tally.files, so the two must keep the same order.
      summary += i == 0 ? " " : "、";
      summary += std::string(kOutputFormats[i].name) + " " + std::to_string(tally.files[i]);
    }
    if (!completed) summary += MessageText<MessageId::SummaryStopped>();
  }
  Write(Stream::Output, summary + "\n");
}

void ConsoleHost::SetStatus(int k, const std::string& text) {
  // `k` counts from 1; other numbers are ignored, and an unchanged text causes no redraw.
  if (k < 1 || k > 3 || status_[k - 1] == text) return;
  status_[k - 1] = text;
  RedrawProgress();
}

bool ConsoleHost::ContinueAfterFailedLine(const EngineError& error) {
  // Outside a check, false is returned with nothing printed or counted here.
  if (!options_.checking) return false;
  ShowFailure(error.what());
  ++problems_;
  ++fileProblems_;
  return true;
}

bool ConsoleHost::Scanned(std::size_t filesSoFar, const NativePath&) {
  // A terminal redrawn for every file would cost more than the scan.
  constexpr std::size_t kEvery = 50;
  if (options_.showProgress && filesSoFar % kEvery == 0) {
    ShowProgress(MessageText<MessageId::ScanningMusicFolder>(std::to_string(filesSoFar)));
  }
  return true;
}

void ConsoleHost::RedrawProgress() {
  if (!options_.showProgress) return;
  // The first part is cut to 68 bytes, which leaves room for two spaces and 6 bytes of the third
  // status, so a long file name cannot push that off the line.
  ShowProgress(Clip(fileName_ + "  " + status_[0] + " / " + status_[1], kProgressWidth - 8) + "  " + status_[2]);
}

void ConsoleHost::ShowProgress(const std::string& line) {
  if (line == shownProgress_) return;
  shownProgress_ = line;
  // A 30-byte line gets 46 spaces to cover a longer predecessor. The test keeps the unsigned
  // subtraction from wrapping for lines over the width.
  std::size_t wipe = line.size() < kProgressWidth ? kProgressWidth - line.size() : 0;
  Write(Stream::Error, "\r" + line + std::string(wipe, ' '));
}

void ConsoleHost::ClearProgress() {
  if (!options_.showProgress || shownProgress_.empty()) return;
  // Forgetting the line lets ShowProgress draw the same text again after a message.
  shownProgress_.clear();
  Write(Stream::Error, "\r" + std::string(kProgressWidth, ' ') + "\r");
}

}  // namespace rbtk::cli
