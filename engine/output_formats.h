// The formats that a run can write, one row each: everything that the run,
// its tally, the pre-flight check and the front ends need to know of a
// format. A new format is a new row; whatever loops over the table then
// handles it.
#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <string>

#include "generation_settings.h"
#include "ini_file.h"
#include "lyrics_writer.h"

namespace rbtk {

class AudioFilesOfTracks;

// What the writers of a run are given besides the settings.
struct WriterResources {
  // CD-Words' settings file, opened by CheckSettings; given when FCDWords is on.
  IniFile* cdwordsIni = nullptr;
  // The audio files that LRC files go beside, confirmed by the user; given
  // when FLRC and FLRCBeside are on.
  AudioFilesOfTracks* audioFiles = nullptr;
  // A writer of the caller's own, which hears each run after the formats'
  // writers whatever the settings (a check lists the discs so as it reads
  // the data files).
  LyricsWriter* listener = nullptr;
};

struct OutputFormat {
  const char* name;  // as messages and summaries name the format
  bool GenerationSettings::*enabled;
  std::string GenerationSettings::*outputFolder;
  int helpContext;        // of the format's page, also for messages about its options
  const char* cliOption;  // rbtk-generate's option that turns the format on
  // The writer needs CD-Words' settings file, which the pre-flight check
  // finds and opens before the output folder, and the run puts on disk.
  bool writesCDWordsIni;
  // A fresh writer for one data file, reading only its own options from
  // `settings` now, and the resources that it needs.
  std::unique_ptr<LyricsWriter> (*makeWriter)(const GenerationSettings& settings, const WriterResources& resources);
};

constexpr std::size_t kFormatCount = 4;

// In the order in which writers are called, checks are made and figures are
// shown: CD-Words, DSMP, Winamp, LRC.
extern const std::array<OutputFormat, kFormatCount> kOutputFormats;

}  // namespace rbtk
