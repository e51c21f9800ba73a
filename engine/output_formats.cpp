/*
 * Turns the settings of a run into writers. One small factory for each format picks that format's
 * fields out of the settings, and a table row ties the factory to the format's switch, output
 * folder, help page and command line option. The CD-Words and LRC factories also draw on resources
 * that must be ready before the call, and raise std::logic_error when a needed one is absent.
 */
#include "output_formats.h"

#include <stdexcept>

#include "cdwords_writer.h"
#include "dsmp_writer.h"
#include "help_contexts.h"
#include "lrc_writer.h"
#include "winamp_writer.h"

namespace rbtk {
namespace {

using Settings = GenerationSettings;

// The one place where each writer's options are read from the settings.
std::unique_ptr<LyricsWriter> MakeCDWordsWriter(const Settings& settings, const WriterResources& resources) {
  if (!resources.cdwordsIni) throw std::logic_error("CD-Words output needs its settings file");
  return std::make_unique<CDWordsWriter>(CDWordsOptions{settings.PathCDWords, settings.PathCDWordsData},
                                         *resources.cdwordsIni);
}

std::unique_ptr<LyricsWriter> MakeDSMPWriter(const Settings& settings, const WriterResources&) {
  return std::make_unique<DSMPWriter>(TrackFileOptions{settings.PathDSMPData, settings.FDSMPCreateFolder,
                                                       settings.FDSMPFilenameSerial, settings.DSMPPrefix});
}

std::unique_ptr<LyricsWriter> MakeWinampWriter(const Settings& settings, const WriterResources&) {
  return std::make_unique<WinampWriter>(
      WinampOptions{{settings.PathWinampData, settings.FWinampCreateFolder, settings.FWinampFilenameSerial,
                     settings.WinampPrefix},
                    settings.FWinampEX});
}

std::unique_ptr<LyricsWriter> MakeLRCWriter(const Settings& settings, const WriterResources& resources) {
  // With FLRCBeside off, the writer gets null for the audio files even if the caller supplied
  // some, and tags are off whatever FLRCTags says.
  if (settings.FLRCBeside && !resources.audioFiles) throw std::logic_error("LRC files beside audio files need them");
  return std::make_unique<LRCWriter>(LRCOptions{settings.PathLRCData, settings.LRCNameTemplate, settings.FLRCShiftJIS,
                                                settings.FLRCGapLines,
                                                settings.FLRCBeside ? resources.audioFiles : nullptr,
                                                settings.FLRCReplaceOthers, settings.FLRCBeside && settings.FLRCTags});
}

}  // namespace

// The member pointers let a loop read `settings.*row.enabled` without knowing the format. A row
// fewer than kFormatCount would still compile and leave a last row of null pointers.
const std::array<OutputFormat, kFormatCount> kOutputFormats = {{
    {"CD-Words", &Settings::FCDWords, &Settings::PathCDWordsData, kHelpCDWordsPage, "--cdwords", true,
     MakeCDWordsWriter},
    {"DSMP", &Settings::FDSMP, &Settings::PathDSMPData, kHelpDSMPPage, "--dsmp-out", false, MakeDSMPWriter},
    {"Winamp", &Settings::FWinamp, &Settings::PathWinampData, kHelpWinampPage, "--winamp-out", false,
     MakeWinampWriter},
    {"LRC", &Settings::FLRC, &Settings::PathLRCData, kHelpLRCPage, "--lrc-out", false, MakeLRCWriter},
}};

}  // namespace rbtk
