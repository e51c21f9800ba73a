// The way back: what this program wrote under the user's music folder, the
// LRC files and the lyrics tags whose [re:] line names it (whatever its
// version, in either encoding), found and removed, and nothing else.
#pragma once

#include <string>
#include <vector>

#include "audio_file.h"
#include "match_table.h"

namespace rbtk {

struct WrittenLyrics {
  std::vector<NativePath> lrcFiles;    // in the order of the scan
  std::vector<AudioFile> taggedFiles;  // those whose lyrics tag it wrote
};

// What of `library` (as a scan found it) this program wrote. Each LRC file is
// read whole through the file seam; one that cannot be read is added to
// `unread`, with why, and left alone.
WrittenLyrics FindWrittenLyrics(const MusicLibrary& library, std::vector<PathNote>& unread);

struct RemovedLyrics {
  std::size_t lrcFiles = 0;
  std::size_t tags = 0;
  std::vector<PathNote> left;  // with why (Shift-JIS), in the order of WrittenLyrics
};

class RemovalProgress {
 public:
  virtual ~RemovalProgress() = default;
  // After each file, `done` of `total`. False stops the removal.
  virtual bool Removed(std::size_t done, std::size_t total) = 0;
};

// Removes every file and tag of `lyrics`, each only while it is still this
// program's own (an LRC file is read again just before; a tag as
// RemoveLyricsTag checks it) and never anything else. Where `progress`
// stops it, what is left is neither removed nor in `left`.
RemovedLyrics RemoveWrittenLyrics(const WrittenLyrics& lyrics, RemovalProgress* progress = nullptr);

}  // namespace rbtk
