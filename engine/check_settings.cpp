/*
 * Checks the settings before a run and stops at the first problem, after telling the user of it
 * through a message. CheckSettings first trims the paths in place, so the later checks and the
 * caller see the same text. It then goes through the enabled formats, opening the CD-Words
 * settings file for the caller and making absent output folders on the way. The music folder comes
 * last, and only where files go beside the audio.
 */
#include "check_settings.h"

#include <algorithm>

#include "cdwords_install.h"
#include "file_system.h"
#include "generation_options.h"
#include "help_contexts.h"
#include "message_catalog.h"
#include "message_dlg.h"
#include "output_formats.h"
#include "output_naming.h"
#include "sjis_text.h"

namespace rbtk {
namespace {

// Shows an error with the OK button alone and answers false, so that a
// failed check reads `return Fail(...)`.
bool Fail(const std::string& text, int helpContext, unsigned buttons = kButtonOk) {
  // The button pressed is ignored: the check has failed whatever the answer.
  MessageDlg(text, MessageType::Error, buttons, helpContext);
  return false;
}

// An enabled format's output folder: given, and existing or made here.
bool EnsureOutputFolder(const std::string& folder, const std::string& formatName, int helpContext) {
  if (folder.empty()) {
    return Fail(MessageText<MessageId::OutputFolderNotGiven>(formatName), helpContext);
  }
  // MakeFolder runs only where the folder does not exist yet.
  if (FolderExists(folder) || CurrentFileSystem().MakeFolder(folder)) return true;
  ShowFolderNotCreated(folder);
  return false;
}

// CD-Words' folder given, and its settings file found there and valid.
bool OpenCDWordsIni(const GenerationSettings& settings, std::unique_ptr<IniFile>& cdwordsIni) {
  if (settings.PathCDWords.empty()) {
    return Fail(MessageText<MessageId::CDWordsFolderNotGiven>(), kHelpCDWordsPage);
  }
  std::string inFolder = settings.PathCDWords + "\\" + kCDWordsIniName;
  // The path may name the folder or the settings file itself. The folder is tried first: "C:\CDW"
  // is looked up as "C:\CDW\CDWords.ini".
  if (FileExists(inFolder)) {
    cdwordsIni = std::make_unique<IniFile>(inFolder, Persistence::Forced);
  } else if (FileExists(settings.PathCDWords)) {
    cdwordsIni = std::make_unique<IniFile>(settings.PathCDWords, Persistence::Forced);
  } else {
    return Fail(MessageText<MessageId::NoCDWordsIni>(ShownPath(settings.PathCDWords)), kHelpNoCDWordsIni,
                kButtonOk | kButtonHelp);
  }
  if (cdwordsIni->ReadSectionKeys("CD-Words").empty()) {
    Fail(MessageText<MessageId::NotCDWordsIni>(ShownPath(cdwordsIni->Path())), kHelpNotCDWordsIni);
    // The message needs the file's path, so the file is let go only after it; the caller gets no
    // open file from a failed check.
    cdwordsIni.reset();
    return false;
  }
  return true;
}

}  // namespace

// It is only read, never made.
bool CheckMusicFolder(GenerationSettings& settings) {
  // Trimmed here too, because this check is also called without CheckSettings.
  settings.PathLRCMusic = TrimControls(settings.PathLRCMusic);
  if (settings.PathLRCMusic.empty()) {
    return Fail(MessageText<MessageId::MusicFolderNotGiven>(), kHelpLRCBeside);
  }
  if (!FolderExists(settings.PathLRCMusic)) {
    return Fail(MessageText<MessageId::MusicFolderNotFound>(ShownPath(settings.PathLRCMusic)), kHelpLRCBeside);
  }
  return true;
}

namespace {

// Beside the audio files, LRC files need no folder of their own: an empty
// output folder then means none.
bool WithoutOutputFolder(const OutputFormat& format, const GenerationSettings& settings) {
  // The member pointer tells which format this is. An LRC folder that is given is still checked
  // and made, even beside the audio files.
  return format.enabled == &GenerationSettings::FLRC && settings.FLRCBeside && settings.PathLRCData.empty();
}

}  // namespace

bool CheckSettings(GenerationSettings& settings, std::unique_ptr<IniFile>& cdwordsIni,
                   const TrimmedPathHandler& onTrimmed) {
  for (const GenerationOption& option : kGenerationOptions) {
    if (!option.trimmed) continue;
    PathOption path = option.text;
    std::string trimmed = TrimControls(settings.*path);
    if (trimmed == settings.*path) continue;
    settings.*path = trimmed;
    // Called only for a path that changed, and after the new text is stored, so the handler sees
    // the trimmed value in `settings`.
    if (onTrimmed) onTrimmed(path, settings);
  }

  // Tested after the trimming, so a path of nothing but trimmed characters counts as not given.
  if (settings.PathPenorat.empty()) {
    return Fail(MessageText<MessageId::PenoratNotGiven>(), kHelpCommonPage);
  }
  if (std::none_of(kOutputFormats.begin(), kOutputFormats.end(),
                   [&](const OutputFormat& format) { return settings.*format.enabled; })) {
    MessageDlg(MessageText<MessageId::NoFormatChosen>(), MessageType::Warning, kButtonOk, kHelpNoFormat);
    return false;
  }
  for (const OutputFormat& format : kOutputFormats) {
    if (!(settings.*format.enabled)) continue;
    // CD-Words is checked before its output folder, so a wrong installation makes no folder for
    // it. Folders made for earlier formats stay when a later one fails.
    if (format.writesCDWordsIni && !OpenCDWordsIni(settings, cdwordsIni)) return false;
    if (WithoutOutputFolder(format, settings)) continue;
    if (!EnsureOutputFolder(settings.*format.outputFolder, format.name, format.helpContext)) return false;
  }
  if (WritesBesideAudioFiles(settings) && !CheckMusicFolder(settings)) return false;
  return true;
}

}  // namespace rbtk
