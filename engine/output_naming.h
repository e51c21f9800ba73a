// How disc keys, track numbers and song titles become the names of output
// files and folders, and the rule that keeps every such name inside the output
// folder the user chose. The texts come from data files, which anyone can
// write; nothing a data file says may reach a file outside that folder.
#pragma once

#include <string>
#include <string_view>

namespace rbtk {

// Where a player's files go and how its per-track files are named: the
// options that DSMP and Winamp share.
struct TrackFileOptions {
  std::string outputFolder;
  bool perDiscFolders = false;  // a folder per disc, named by its key
  bool serialNames = false;     // in a disc's folder: prefix and number, else the song title
  std::string prefix;
};

// The per-track file name, relative to the writer's output folder and without
// extension:
//   per-disc folder, serial:  key\<prefix><number>
//   per-disc folder, titles:  key\TitleToFileName(title)
//   no per-disc folder:       key_<number>
// Key, number and prefix are used as written.
std::string TrackFileStem(const std::string& key, const std::string& number,
                          const std::string& title, bool perDiscFolder, bool serial,
                          const std::string& prefix);

// Replaces / : , ; * ? " < > | (whole characters) with their full-width
// forms. The backslash stays and separates folders.
std::string TitleToFileName(std::string_view title);

// Encloses `text` in double quotes, doubling those inside, when it holds a
// half-width space; otherwise returns it unchanged.
std::string QuoteIfSpaced(std::string_view text);

// True when `relative`, a name formed from data file texts, names something
// inside the folder it is joined to, on Windows as on Linux. Both "\" and
// "/" separate components. Refused are components made only of dots and
// spaces ("." and ".." among them; Windows drops trailing dots and spaces),
// components holding ":" (a drive letter or an NTFS stream), and the device
// names CON, PRN, AUX, NUL, COM0-9, LPT0-9, CONIN$ and CONOUT$, with or
// without an extension.
bool StaysInsideFolder(std::string_view relative);

// The path of an output file: CollapseBackslashes(folder + "\" + relative).
// Throws EngineError naming it when `relative` leaves the folder: such a
// file counts as one that cannot be written, and nothing is touched.
std::string OutputFilePath(const std::string& folder, const std::string& relative);

// The per-disc folder folder\key: true when it exists as a folder or was
// created (the last level only). Otherwise, also when the key leaves the
// folder, shows the error message about the folder and returns false.
bool EnsureDiscFolder(const std::string& folder, const std::string& key);

// Makes every folder that `relative` passes through below `folder` (all of
// its components but the last), one level after the other, where one is
// missing. Throws EngineError with FolderNotCreatedMessage for the first
// that cannot be made. `relative` must be one that StaysInsideFolder allows.
void MakeFoldersOf(const std::string& folder, const std::string& relative);

// The error message about a folder that could not be made, as `folder` was
// given, shown or raised.
void ShowFolderNotCreated(const std::string& folder);
std::string FolderNotCreatedMessage(const std::string& folder);

}  // namespace rbtk
