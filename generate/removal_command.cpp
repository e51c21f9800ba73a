/*
 * Removes lyrics from the music folder in two passes with a question between them: the first
 * collects the files, the user confirms the list, and the second works on that same list. Each
 * pass has a RunScope of its own, so the progress dialog is closed and the main window enabled
 * before a message appears.
 */
#include "removal_command.h"

#include <string>
#include <vector>

#include "check_settings.h"
#include "help_contexts.h"
#include "message_catalog.h"
#include "message_dlg.h"
#include "paths_message.h"
#include "progress_host.h"
#include "written_lyrics.h"

namespace rbtk {
namespace {

// A warning gives one reason for all its files, so the single notes are dropped.
std::vector<NativePath> PathsOf(const std::vector<PathNote>& notes) {
  std::vector<NativePath> paths;
  for (const PathNote& note : notes) paths.push_back(note.path);
  return paths;
}

}  // namespace

void RunRemovalCommand(OptionView& options, TAbortBox& progress, GenerationState& state) {
  // The abort button enables the main window while a pass may still be handling messages, so the
  // command can be called again from within itself.
  if (state.running) return;
  GenerationSettings settings = options.ReadSettings();
  NativePath folder;
  if (!CheckMusicFolder(settings) || !CurrentFileSystem().NativePathOf(settings.PathLRCMusic, folder)) return;
  ProgressHost host(progress, settings.FUseUpcheck, state.abortRequested);
  MusicLibrary library;
  std::vector<PathNote> unread;
  WrittenLyrics lyrics;
  {
    RunScope run(state.running, progress, state.abortRequested);
    // A scan that fails or is stopped ends the command before anything is removed; RunScope still
    // closes the dialog.
    if (!ScanMusicFolder(folder, host, library)) return;
    lyrics = FindWrittenLyrics(library, unread);
  }
  ShowPathsWarning(PathsOf(unread), MessageText<MessageId::FileUnreadable>(), kHelpLRCTags);
  const std::string found = MessageText<MessageId::LyricsToRemove>(std::to_string(lyrics.lrcFiles.size()),
                                                                   std::to_string(lyrics.taggedFiles.size()));
  if (lyrics.lrcFiles.empty() && lyrics.taggedFiles.empty()) {
    MessageDlg(found, MessageType::Information, kButtonOk, kHelpLRCTags);
    return;
  }
  // With 8 LRC files and 5 tagged ones, the question names the 8 and the first 2 tagged, and
  // counts 3 more.
  std::vector<NativePath> files = lyrics.lrcFiles;
  for (const AudioFile& file : lyrics.taggedFiles) files.push_back(file.path);
  if (MessageDlg(found + "\n" + PathLines(files) + MessageText<MessageId::AskRemoveLyrics>(), MessageType::Warning,
                 kButtonOk | kButtonAbort, kHelpLRCTags) != MessageResult::Ok) {
    return;
  }
  RemovedLyrics removed;
  {
    RunScope run(state.running, progress, state.abortRequested);
    // Replaces the scan's text in that label; Show has already refreshed, so it appears at a later
    // Refresh.
    host.SetStatus(1, found);
    removed = RemoveWrittenLyrics(lyrics, &host);
  }
  // The flag is not looked at here, so the result is reported after an aborted removal too.
  ShowPathsWarning(PathsOf(removed.left), MessageText<MessageId::LyricsNotRemoved>(), kHelpLRCTags);
  MessageDlg(MessageText<MessageId::LyricsRemoved>(std::to_string(removed.lrcFiles), std::to_string(removed.tags)),
             MessageType::Information, kButtonOk, kHelpLRCTags);
}

}  // namespace rbtk
