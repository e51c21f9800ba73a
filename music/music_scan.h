// Finding the audio files under the user's music folder.
#pragma once

#include <cstddef>

#include "audio_file.h"

namespace rbtk {

class ScanProgress {
 public:
  virtual ~ScanProgress() = default;
  // After each file that was looked at, audio or not, in the order of the
  // walk and on the thread that called ScanMusicFolder, whichever thread read
  // the file. False stops the scan.
  virtual bool Scanned(std::size_t filesSoFar, const NativePath& path) = 0;
};

// Walks `folder` and all its subfolders, following links to files and
// folders, each folder once. Files are looked at where their extension is an
// audio format's, never otherwise (cover.jpg, an .lrc file); the LRC files
// are listed in library.lrcFiles, unread. Every file that
// the tag reader takes is one of library.files; every file it does not take,
// and every folder or link that cannot be walked, is one of library.unread,
// and the walk goes on. Only tags and headers are read, never a whole audio
// file, on several threads at once. False when progress stopped the scan;
// library then holds what was found so far.
bool ScanMusicFolder(const NativePath& folder, ScanProgress& progress, MusicLibrary& library);

}  // namespace rbtk
