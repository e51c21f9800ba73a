// The generation loop after the check: each chosen data file in turn, with
// fresh writers of the enabled formats. Shared by every front end.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "generation_settings.h"
#include "ini_file.h"
#include "lyrics_writer.h"
#include "output_formats.h"

namespace rbtk {

// What the run of one data file handled and wrote.
struct RunTally {
  std::size_t discs = 0;
  std::size_t tracks = 0;
  std::size_t cues = 0;
  // Per row of kOutputFormats, what its writer's FilesWritten says; 0 for a
  // format that is off.
  std::array<std::size_t, kFormatCount> files{};
};

// A RunHost that also hears where the loop stands.
class GenerationHost : public RunHost {
 public:
  virtual void DataFileStarting(const std::string& path) = 0;
  // After Run returned, with its result; not after a raised failure.
  virtual void DataFileDone(const std::string& path, bool completed, const RunTally& tally) = 0;
};

// Runs the data files in order and stops after the first whose Run returns
// false, which it also returns. The file system remembers the names it finds
// meanwhile (RememberedNames). The writers are created for each file in the
// order of kOutputFormats, for the formats that `settings` enables, with
// `resources` as WriterResources says; the entries a data file makes in
// CD-Words' settings file go to disk (UpdateFile) when its run ends, before
// DataFileDone. An EngineError raised by a run passes through, after the
// writers and the settings file have put their writes on disk as far as
// they could.
bool RunDataFiles(const std::vector<std::string>& paths, const GenerationSettings& settings,
                  const WriterResources& resources, GenerationHost& host, bool& abortRequested);

// The name a data file is shown by: the text after the last "\" that is a
// character of its own (the second byte of 表 or ソ is not); the whole path
// when it holds none.
std::string DataFileName(const std::string& path);

}  // namespace rbtk
