/*
 * Finds and removes lyrics by one test of ownership: an LRC file is judged by its own text, an
 * audio file by what the scan recorded of its tag. FindWrittenLyrics turns a scanned library into
 * two lists, and RemoveWrittenLyrics works through them, LRC files first, asking the same question
 * again before each deletion because files may have changed in between.
 */
#include "written_lyrics.h"

#include "file_system.h"
#include "lrc_writer.h"
#include "lyrics_tag.h"
#include "message_catalog.h"

namespace rbtk {
namespace {

// Whether the LRC file at `path` is there and this program wrote it; false
// with `readable` false where it cannot be read.
bool OursAt(const NativePath& path, bool& readable) {
  std::string text;
  readable = CurrentFileSystem().ReadIfPresentAt(path, text);
  return readable && WrittenByThisProgram(text);
}

}  // namespace

WrittenLyrics FindWrittenLyrics(const MusicLibrary& library, std::vector<PathNote>& unread) {
  WrittenLyrics lyrics;
  for (const NativePath& lrcFile : library.lrcFiles) {
    bool readable = true;
    if (OursAt(lrcFile, readable)) lyrics.lrcFiles.push_back(lrcFile);
    // An unreadable file also makes OursAt false, so it is reported here and never enters the list
    // for removal.
    if (!readable) unread.push_back({lrcFile, MessageText<MessageId::FileUnreadable>()});
  }
  for (const AudioFile& file : library.files) {
    if (file.lyrics == AudioFile::Lyrics::Ours) lyrics.taggedFiles.push_back(file);
  }
  return lyrics;
}

RemovedLyrics RemoveWrittenLyrics(const WrittenLyrics& lyrics, RemovalProgress* progress) {
  RemovedLyrics removed;
  const std::string notRemoved = MessageText<MessageId::LyricsNotRemoved>();
  const std::size_t total = lyrics.lrcFiles.size() + lyrics.taggedFiles.size();
  std::size_t done = 0;
  // Counts a file whether it was removed or left, so done reaches total at the end: with 2 LRC
  // files and 3 tagged files the calls run from 1 of 5 to 5 of 5. Without a progress object
  // nothing is counted and the removal never stops early.
  auto goOn = [&] { return !progress || progress->Removed(++done, total); };
  for (const NativePath& lrcFile : lyrics.lrcFiles) {
    bool readable = true;
    if (OursAt(lrcFile, readable) && CurrentFileSystem().RemoveAt(lrcFile)) {
      ++removed.lrcFiles;
    } else {
      removed.left.push_back({lrcFile, notRemoved});
    }
    if (!goOn()) return removed;
  }
  for (AudioFile file : lyrics.taggedFiles) {
    switch (RemoveLyricsTag(file.path, file.stamp)) {
      case LyricsTagOutcome::Written:
        ++removed.tags;
        break;
      // Nothing was written, so this counts neither as a removed tag nor as a file left behind.
      case LyricsTagOutcome::AlreadyThere:
        break;
      default:
        removed.left.push_back({file.path, notRemoved});
    }
    if (!goOn()) return removed;
  }
  return removed;
}

}  // namespace rbtk
