// The manual's pages (docs/manual, which the build folds into rbtk.chm as
// they stand) against the program's message catalogue: every message has its
// page and section, the page quotes the message's fixed text, and the page's
// index keywords hold the words the message begins with. The two messages
// shown when the manual itself cannot be opened are explained in readme.txt.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "cp932_unicode.h"
#include "message_catalog.h"

namespace rbtk {
namespace {

const std::string kDocs = RBTK_DOCS;
constexpr std::string_view kEllipsis = "\xE2\x80\xA6";  // "…" in UTF-8
// How much a page may write in place of one "…": "N", "（データファイル）", "CD-Words".
constexpr std::size_t kLongestFilling = 40;  // bytes of UTF-8

std::string Utf8(std::string_view cp932) {
  std::string utf8;
  EXPECT_TRUE(AppendUtf8FromCp932(cp932, utf8)) << "a catalogue text is not Shift-JIS";
  return utf8;
}

bool ReadFile(const std::string& path, std::string& text) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return false;
  std::ostringstream bytes;
  bytes << file.rdbuf();
  text = bytes.str();
  return true;
}

bool IsUtf8Space(std::string_view text, std::size_t at, std::size_t& length) {
  static constexpr std::string_view kIdeographicSpace = "\xE3\x80\x80";
  if (text.substr(at, kIdeographicSpace.size()) == kIdeographicSpace) {
    length = kIdeographicSpace.size();
    return true;
  }
  length = 1;
  return text[at] == ' ' || text[at] == '\n' || text[at] == '\r' || text[at] == '\t';
}

// Without any white space: a line break of a message box, a space or a
// line of the page's source say nothing about the words.
std::string Squeezed(std::string_view text) {
  std::string squeezed;
  for (std::size_t at = 0, length = 0; at < text.size(); at += length) {
    if (!IsUtf8Space(text, at, length)) squeezed.append(text.substr(at, length));
  }
  return squeezed;
}

// The words of an HTML page: its comments and tags gone, its entities
// read, squeezed.
std::string PageWords(const std::string& html) {
  std::string words;
  for (std::size_t at = 0; at < html.size();) {
    if (html.compare(at, 4, "<!--") == 0) {
      at = html.find("-->", at);
      at = at == std::string::npos ? html.size() : at + 3;
    } else if (html[at] == '<') {
      at = html.find('>', at);
      at = at == std::string::npos ? html.size() : at + 1;
    } else {
      words += html[at++];
    }
  }
  for (auto [entity, character] : {std::pair{"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&amp;", "&"}}) {
    for (std::size_t at = words.find(entity); at != std::string::npos; at = words.find(entity, at + 1)) {
      words.replace(at, std::string_view(entity).size(), character);
    }
  }
  return Squeezed(words);
}

std::vector<std::string> Split(const std::string& text, std::string_view separator) {
  std::vector<std::string> parts;
  std::size_t from = 0;
  for (std::size_t at = text.find(separator); at != std::string::npos; at = text.find(separator, from)) {
    parts.push_back(text.substr(from, at - from));
    from = at + separator.size();
  }
  parts.push_back(text.substr(from));
  return parts;
}

// The keywords of the page's index comment "<!-- 索引: a; b -->".
std::vector<std::string> IndexKeywords(const std::string& html) {
  static const std::string kStart = u8"<!-- 索引: ";
  std::vector<std::string> keywords;
  if (html.compare(0, kStart.size(), kStart) != 0) return keywords;
  std::size_t end = html.find(" -->", kStart.size());
  if (end == std::string::npos) return keywords;
  for (std::string keyword : Split(html.substr(kStart.size(), end - kStart.size()), ";")) {
    keyword.erase(0, keyword.find_first_not_of(' '));
    keyword.erase(keyword.find_last_not_of(' ') + 1);
    keywords.push_back(keyword);
  }
  return keywords;
}

// True when `words` hold the fixed parts of a message from `part` on, the
// first of them at `from` exactly (or anywhere when `anywhere`), each next one
// within kLongestFilling bytes of the one before.
bool HoldsParts(const std::string& words, const std::vector<std::string>& parts, std::size_t part,
                std::size_t from, bool anywhere) {
  if (part == parts.size()) return true;
  if (parts[part].empty()) return HoldsParts(words, parts, part + 1, from, true);
  std::size_t last = anywhere ? std::string::npos : from;
  for (std::size_t at = words.find(parts[part], from); at != std::string::npos && at <= last;
       at = words.find(parts[part], at + 1)) {
    std::size_t next = at + parts[part].size();
    bool filled = part + 1 < parts.size();  // a "…" follows this part
    if (!filled) return true;
    for (std::size_t gap = 0; gap <= kLongestFilling && next + gap <= words.size(); ++gap) {
      if (HoldsParts(words, parts, part + 1, next + gap, false)) return true;
    }
  }
  return false;
}

// True when `words` quote `message` (squeezed, UTF-8), with anything short in
// place of each "…".
bool Quotes(const std::string& words, const std::string& message) {
  return HoldsParts(words, Split(message, kEllipsis), 0, 0, true);
}

std::size_t CharacterCount(std::string_view utf8) {
  std::size_t count = 0;
  for (char byte : utf8) count += (static_cast<unsigned char>(byte) & 0xC0) != 0x80;
  return count;
}

// True when `keyword` begins `message` (both squeezed, UTF-8), or begins the
// fixed text after one of its "…" give or take two characters (a particle,
// a bracket: "…に", "「…」を", "／").
bool BeginsWords(const std::string& message, const std::string& keyword) {
  for (std::size_t at = message.find(keyword); at != std::string::npos; at = message.find(keyword, at + 1)) {
    std::size_t filled = message.rfind(kEllipsis, at);
    std::size_t fixedFrom = filled == std::string::npos ? 0 : filled + kEllipsis.size();
    if (fixedFrom <= at && CharacterCount(std::string_view(message).substr(fixedFrom, at - fixedFrom)) <= 2) {
      return true;
    }
  }
  return false;
}

TEST(MessageCatalog, EveryMessageHasItsPageQuotingItAndAnIndexEntryOfItsOpeningWords) {
  for (const CatalogMessage& entry : kMessageCatalog) {
    const std::string text = Utf8(entry.text);
    SCOPED_TRACE("message " + std::to_string(static_cast<int>(entry.id)) + " \"" + text + "\"");
    const std::string target(entry.page);
    const std::size_t hash = target.find('#');
    const std::string page = target.substr(0, hash);
    std::string html;
    if (!ReadFile(kDocs + "/manual/" + page, html)) {
      ADD_FAILURE() << "the manual has no page " << page;
      continue;
    }
    if (hash != std::string::npos) {
      const std::string anchor = target.substr(hash + 1);
      EXPECT_TRUE(html.find("name=\"" + anchor + "\"") != std::string::npos ||
                  html.find("id=\"" + anchor + "\"") != std::string::npos)
          << page << " has no section " << anchor;
    }
    EXPECT_TRUE(Quotes(PageWords(html), Squeezed(text))) << page << " does not quote the message";

    const std::string keyword = Utf8(entry.keyword);
    EXPECT_TRUE(BeginsWords(Squeezed(text), Squeezed(keyword)))
        << "the index entry \"" << keyword << "\" is not the words the message begins with";
    std::vector<std::string> keywords = IndexKeywords(html);
    EXPECT_TRUE(std::find(keywords.begin(), keywords.end(), keyword) != keywords.end())
        << "the index does not lead from \"" << keyword << "\" to " << page;
  }
}

// The quoting and opening-words rules themselves, on made-up pages (UTF-8,
// as the pages are; the program's literals are Shift-JIS).
TEST(MessageCatalog, QuotingAllowsShortFillingsOnly) {
  const std::string message = Squeezed(u8"…の … 行目：\n…");
  EXPECT_TRUE(Quotes(PageWords(u8"<td>（データファイル）の N 行目：</td>"), message));
  EXPECT_TRUE(Quotes(PageWords(u8"<p>…の\n… 行目：…</p>"), message));
  EXPECT_FALSE(Quotes(PageWords(u8"<p>の後に長い説明が続いて、百文字よりも後ろに 行目：</p>"), message));
  EXPECT_FALSE(Quotes(PageWords(u8"<p>行目：の</p>"), message));
  const std::string folder = Squeezed(u8"フォルダ「…」\nは作成できませんでした");
  EXPECT_TRUE(Quotes(PageWords(u8"「フォルダ「…」は作成<br>できませんでした」"), folder));
  EXPECT_FALSE(Quotes(PageWords(u8"フォルダ「…」は作成できません"), folder));

  EXPECT_TRUE(BeginsWords(Squeezed(u8"…に\nCDWords設定ファイルが存在しません"), u8"CDWords設定ファイルが存在しません"));
  EXPECT_TRUE(BeginsWords(Squeezed(u8"「…」を読み込めません"), u8"読み込めません"));
  EXPECT_FALSE(BeginsWords(Squeezed(u8"歌詞ファイルのあるトラックに、キューの行がありません"), u8"キューの行がありません"));
}

TEST(MessageCatalog, ReadmeExplainsTheMessagesOfAManualThatCannotBeOpened) {
  std::string readme;
  ASSERT_TRUE(ReadFile(kDocs + "/readme.txt", readme));
  const std::string words = Squeezed(readme);
  for (MessageId id : {MessageId::NoManual, MessageId::NoHtmlHelp}) {
    std::string text = Utf8(CatalogEntry(id).text);
    EXPECT_TRUE(Quotes(words, Squeezed(text))) << "readme.txt does not quote \"" << text << "\"";
  }
}

TEST(MessageCatalog, MessagesAreFilledInTurnWithTheirValuesAsTheyStand) {
  EXPECT_EQ(MessageText<MessageId::AtLine>("a.dat", "3", MessageText<MessageId::MissingField>()),
            "a.datの 3 行目：\n項目が足りません");
  // A value is never searched for placeholders of its own.
  EXPECT_EQ(MessageText<MessageId::FolderNotCreated>("C:\\…"), "フォルダ「C:\\…」\nは作成できませんでした");
  EXPECT_EQ(MessageText<MessageId::MissingField>(), "項目が足りません");
}

TEST(MessageCatalog, APlaceholderIsAWholeCharacter) {
  ASSERT_EQ(kPlaceholder, "\x81\x63");  // "…" in code page 932
  // 88 81 is a double-byte character; its trail byte and the "c" after it
  // are the placeholder's bytes.
  EXPECT_EQ(PlaceholderCount("\x88\x81" "c"), 0u);
  EXPECT_EQ(PlaceholderCount("\x88\x81" "c…"), 1u);
  EXPECT_EQ(FindPlaceholder("\x88\x81" "c…"), 3u);
}

}  // namespace
}  // namespace rbtk
