/*
 * Looks up manual pages in two constant tables, one by context number and one by keyword. Both
 * searches run from the top and return the first match, or null, which the caller must check
 * before using the result as text. The returned names are string literals, so they stay valid for
 * the whole run and nobody frees them.
 */
#include "help_topics.h"

#include "help_contexts.h"

namespace rbtk {
namespace {

struct ContextPage {
  int context;
  const char* page;
};

constexpr ContextPage kContextPages[] = {
    {kHelpCommonPage, "page_common.html"},
    {kHelpCDWordsPage, "page_cdwords.html"},
    {kHelpDSMPPage, "page_dsmp.html"},
    {kHelpWinampPage, "page_winamp.html"},
    {kHelpLRCPage, "page_lrc.html"},
    {kHelpDataFile, "msg_data_file.html"},
    {kHelpUnknownSource, "msg_unknown_source.html"},
    {kHelpNoFormat, "msg_no_format.html"},
    {kHelpProgramTooOld, "msg_program_too_old.html"},
    {kHelpNewerRecommended, "msg_newer_recommended.html"},
    {kHelpWhereToGet, "msg_where_to_get.html"},
    {kHelpFolderNotCreated, "msg_folder_not_created.html"},
    {kHelpNoCDWordsIni, "msg_no_cdwords_ini.html"},
    {kHelpNotCDWordsIni, "msg_not_cdwords_ini.html"},
    {kHelpLRCBeside, "lrc_beside.html"},
    {kHelpLRCTags, "lrc_tags.html"},
};

struct KeywordPage {
  const char* keyword;
  const char* page;
};

constexpr KeywordPage kKeywordPages[] = {
    {kDonationHelpKeyword, "donation.html"},
};

}  // namespace

const char* ContextTopic(unsigned long context) {
  for (const ContextPage& entry : kContextPages) {
    // The table holds int while help requests carry unsigned long; the cast makes both sides the
    // same type.
    if (static_cast<unsigned long>(entry.context) == context) return entry.page;
  }
  return nullptr;
}

const char* KeywordTopic(const std::string& keyword) {
  for (const KeywordPage& entry : kKeywordPages) {
    // Compares the text's bytes exactly, so a keyword in another encoding or letter case finds
    // nothing.
    if (keyword == entry.keyword) return entry.page;
  }
  return nullptr;
}

}  // namespace rbtk
