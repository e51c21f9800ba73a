// What the music library holds: the audio files found under the user's music
// folder, with what their tags say, and the files that could not be read.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "cue_sheet.h"
#include "file_system.h"

namespace rbtk {

// Whether the name of `path` ends in `extension` (".mp3": ASCII, in lower
// case), whatever the letter case of the name.
bool HasExtension(const NativePath& path, std::string_view extension);

// Texts are UTF-8, as the tags give them; empty where a file has none.
struct AudioFile {
  NativePath path;
  std::string album;
  std::string albumArtist;
  std::string artist;
  std::string title;
  int discNumber = 0;   // 0 where the tags give none
  int trackNumber = 0;  // 0 where the tags give none
  long long milliseconds = 0;
  // Its length in CD frames (1/75 s), where it is a lossless copy of a CD
  // track: 44.1 kHz, a whole number of frames of 588 samples; 0 otherwise.
  long long cdFrames = 0;
  // The CDDB disc ID that a ripper wrote, or that the disc's TOC in its
  // tags gives: eight hexadecimal digits in upper case; empty where none.
  std::string discId;
  // The tag that gave it, as rippers name it ("CDTOC").
  std::string discIdTag;
  // Where the file holds a whole album (an image), its tracks, as its cue
  // sheet gives them (ImageTracksOf); empty where it holds one track.
  std::vector<CueTrack> imageTracks;
  // The file's size and last change when it was looked at, before its tags
  // were read.
  FileStamp stamp;
  int id3v2Version = 0;  // the major version of its ID3v2 tag (2, 3, 4); 0 where none
  // The lyrics in its tags (LYRICS, USLT, ©lyr): none, those that this
  // program wrote (WrittenByThisProgram), or another program's.
  enum class Lyrics { None, Ours, Others } lyrics = Lyrics::None;
};

// The length of `file` in CD frames (1/75 s): exact where it is a copy of
// CD audio, else rounded down from its length in milliseconds.
long long LengthInFrames(const AudioFile& file);

// Makes `file` the image that `named`, a FILE of `sheet`, describes, where
// it is one (ImageTracksOf) and it has no tracks yet: its tracks, then the
// album's title and performer where the file's tags give none.
void TakeImageTracks(const CueSheet& sheet, const CueFile& named, AudioFile& file);

// Why a file under the music folder was passed over.
enum class UnreadReason {
  NotAudio,      // no format that the tag reader knows, or cut short, or empty
  Unreadable,    // no permission, or a read that failed
  LinkLoops,     // a link that leads back to itself or to a folder above it
  FolderUnread,  // a folder whose list of files could not be read
};

struct UnreadFile {
  NativePath path;
  UnreadReason reason;
};

struct MusicLibrary {
  NativePath folder;
  std::vector<AudioFile> files;  // in the order of their paths
  std::vector<UnreadFile> unread;
  std::vector<NativePath> lrcFiles;  // every LRC file, in the order of their paths
};

}  // namespace rbtk
