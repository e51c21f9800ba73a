// IniFile against a real implementation of the profile functions: Wine's
// GetPrivateProfileStringA and WritePrivateProfileStringA, under code page 932
// (these suites run with LC_ALL=ja_JP.SJIS; file names stay ASCII, as Wine can
// create no others there).
//
// The same writes go to two copies of a file with awkward content, one through
// IniFile, one through WritePrivateProfileStringA; then every section and key
// that the profile functions find in either copy must read the same from both.
// The files themselves differ on purpose, and that is not checked here (the
// native tests check our bytes): Wine drops blank lines, writes every line
// back as "name=value" with CR LF (so "[ Spaced ]" becomes "[Spaced]" and LF
// files become CR LF files) and appends a new key after the comments that end
// its section, where we put it after the section's last key and leave every
// line we do not write as it was.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <unordered_set>

#include "test_folder.h"
#include "ini_file.h"
#include "ini_line.h"

namespace rbtk {
namespace {

constexpr char kDefault[] = "<default>";

// The strings of a list that ends in two NULs, as the profile functions return
// names; an empty name would end it early, so none of the cases holds one.
std::vector<std::string> NameList(const char* section, const std::string& file) {
  std::vector<char> buffer(1 << 16);
  DWORD length = section ? GetPrivateProfileStringA(section, nullptr, "", buffer.data(),
                                                    static_cast<DWORD>(buffer.size()), file.c_str())
                         : GetPrivateProfileSectionNamesA(
                               buffer.data(), static_cast<DWORD>(buffer.size()), file.c_str());
  EXPECT_LT(length, buffer.size() - 2) << "list cut short";
  std::vector<std::string> names;
  for (std::size_t pos = 0; pos < length && buffer[pos]; pos += names.back().size() + 1) {
    names.emplace_back(buffer.data() + pos);
  }
  return names;
}

std::string WineRead(const std::string& file, const std::string& section, const std::string& key) {
  char buffer[4096];
  DWORD length = GetPrivateProfileStringA(section.c_str(), key.c_str(), kDefault, buffer,
                                          sizeof buffer, file.c_str());
  return std::string(buffer, length);
}

std::vector<std::string> Sorted(std::vector<std::string> names) {
  std::sort(names.begin(), names.end());
  return names;
}

// Every section and key that the profile functions list in either file reads
// the same from both, and both list the same names.
void ExpectSameReading(const std::string& ours, const std::string& wine) {
  std::vector<std::string> sections = NameList(nullptr, ours);
  EXPECT_EQ(Sorted(sections), Sorted(NameList(nullptr, wine)));
  for (const std::string& section : NameList(nullptr, wine)) sections.push_back(section);
  for (const std::string& section : sections) {
    std::vector<std::string> keys = NameList(section.c_str(), ours);
    EXPECT_EQ(Sorted(keys), Sorted(NameList(section.c_str(), wine))) << "[" << section << "]";
    for (const std::string& key : NameList(section.c_str(), wine)) keys.push_back(key);
    for (const std::string& key : keys) {
      EXPECT_EQ(WineRead(ours, section, key), WineRead(wine, section, key))
          << "[" << section << "] " << key;
    }
  }
}

// IniFile reads `file` as the profile functions do: the same value for every
// key they list, and the same keys, each once, in their order.
void ExpectReadLikeWine(const std::string& file) {
  IniFile ini(file);
  for (const std::string& section : NameList(nullptr, file)) {
    std::vector<std::string> distinct;
    std::unordered_set<std::string> seen;
    for (const std::string& key : NameList(section.c_str(), file)) {
      EXPECT_EQ(ini.ReadString(section, key, kDefault), WineRead(file, section, key))
          << "[" << section << "] " << key;
      if (seen.insert(IniLookupName(key)).second) distinct.push_back(key);
    }
    EXPECT_EQ(ini.ReadSectionKeys(section), distinct) << "[" << section << "]";
  }
}

struct Write {
  std::string section;
  std::string key;
  std::string value;
};

struct AwkwardCase {
  const char* what;
  std::string content;
  std::vector<Write> writes;
};

const AwkwardCase kCases[] = {
    {"comments, blank lines and text before the first section",
     "; made by CD-Words\r\nstray=1\r\n\r\n[CD-Words]\r\n; folder of the lyrics\r\n"
     "Folder = C:\\歌詞 \r\n\r\n[Window]\r\nLeft=10\r\nTop=20\r\n\r\n; end\r\n",
     {{"CD-Words", "folder", "D:\\新しい歌詞"},
      {"CD-Words", "Count", "3"},
      {"Window", "Width", "640"},
      {"New", "k", "v"},
      {"window", "LEFT", "10"}}},
    // "[ Spaced ]" is section "Spaced": Windows trims header names (a
    // conformance test of Wine's lists "[ section1 ]" as "section1").
    {"letter case, spaces and quotes",
     "[Sec]\r\n  MyKey  =  old  \r\n\tTab\t=\tt\t\r\n[ Spaced ]\r\nk = 'quoted'\r\nq=\"dq\"\r\n"
     "m=\"z'\r\nn=\"\r\ne=''\r\n",
     {{"SEC", "mykey", "new"},
      {"sec", "TAB", "x"},
      {" spaced ", "K", "\"v\""},
      {"Spaced", "q", ""},
      {"sec", "added", " lead "}}},
    {"duplicate sections and keys",
     "[A]\r\nk=1\r\nK=2\r\n[B]\r\nx=1\r\n[a]\r\nk=3\r\nonly=4\r\n",
     {{"A", "k", "9"}, {"a", "only", "5"}, {"b", "y", "2"}, {"a", "K", "10"}}},
    // Found by experiment: Wine takes a line without "=" for a key without a
    // value. Reading it gives the default, and it hides a later key of the
    // same name; it is not listed (Wine's conformance tests, which pass on
    // Windows, show that much of Windows); writing it gives it a value in
    // place. A "[" without "]" is such a line of the section it stands in,
    // and text after a header's last "]" is ignored. Windows' own tests do not
    // cover these lines, so we follow the one implementation we can run: that
    // keeps CD-Words and us reading such a file alike.
    {"lines without \"=\" and headers that are not quite headers",
     "[A]\r\nnoeq\r\n[broken\r\nk=1\r\n[H] tail\r\nh=1\r\n[a]b]\r\nab=1\r\n",
     {{"A", "noeq", "now"},
      {"A", "n", "v"},
      {"H", "h", "2"},
      {"a]b", "ab", "2"},
      {"broken", "z", "1"}}},
    {"Japanese names with 5C, 5D, 7C and letter second bytes",
     "[表]\r\nソ=1\r\nポ=2\r\n[ゾ]\r\nキー=値\r\n[ヂ]\r\nテ=1\r\n[表示]\r\n能力=十\r\n"
     "[見出し]ゾ\r\n見=1\r\n[ゾ\r\n",
     {{"表", "ソ", "新"},
      {"ゾ", "キー", "はじめの一行"},
      {"ア", "テ", "2"},
      {"ヂ", "ウ", "3"},
      {"表示", "能力", "一"},
      {"能", "十", "ソ\\ポ|ゾ]"}}},
    {"every kind of line end and none at the end",
     "[A]\nx=1\n\n[B]\ry=2\r[C]\r\nz=3",
     {{"A", "y", "2"}, {"B", "x", "1"}, {"C", "w", "4"}, {"D", "d", "5"}}},
    {"sections without keys",
     "[CD-Words]\r\n\r\n[Other]\r\n; only a comment\r\n",
     {{"other", "k", "v"}, {"CD-Words", "Folder", "x"}}},
    {"comment lines", "[S]\r\n;x=1\r\n; note\r\nk=1\r\n", {{"S", "k", "2"}, {"S", "new", "3"}}},
};

TEST(WineProfile, ReadsAwkwardFilesAsTheProfileFunctionsDo) {
  testing::TestFolder folder;
  int number = 0;
  for (const AwkwardCase& c : kCases) {
    SCOPED_TRACE(c.what);
    std::string name = "read" + std::to_string(++number) + ".ini";
    folder.Write(name, c.content);
    ExpectReadLikeWine(folder / name);
  }
}

TEST(WineProfile, WritesReadBackAsTheProfileFunctionsWrite) {
  testing::TestFolder folder;
  int number = 0;
  for (const AwkwardCase& c : kCases) {
    SCOPED_TRACE(c.what);
    // Wine keeps what it read of a file by name, so every file is new to it.
    std::string ours = "ours" + std::to_string(++number) + ".ini";
    std::string wine = "wine" + std::to_string(number) + ".ini";
    folder.Write(ours, c.content);
    folder.Write(wine, c.content);
    IniFile ini(folder / ours);
    for (const Write& w : c.writes) {
      ini.WriteString(w.section, w.key, w.value);
      ASSERT_TRUE(WritePrivateProfileStringA(w.section.c_str(), w.key.c_str(), w.value.c_str(),
                                             (folder / wine).c_str()));
    }
    ini.UpdateFile();
    WritePrivateProfileStringA(nullptr, nullptr, nullptr, (folder / wine).c_str());
    ExpectSameReading(folder / ours, folder / wine);
    ExpectReadLikeWine(folder / ours);
  }
}

struct Difference {
  const char* why;
  std::string content;
  std::string section;
  std::string key;
  std::string ours;
  std::string wine;
};

// Where Wine reads differently from us on purpose. Should Wine change here,
// the case tells which of our choices to look at again.
TEST(WineProfile, DeliberateDifferences) {
  const Difference cases[] = {
      {"Text before the first header belongs to no section; Windows reads a key of section \"\" "
       "from a \"[]\" header (Wine's own tests mark this as a Wine bug), Wine from that text",
       "k=before\r\n[]\r\nk=empty\r\n", "", "k", "empty", "before"},
      {"A line beginning with \";\" is a comment and never a key; Wine hides it from the key "
       "list but still finds it by name",
       "[S]\r\n;x=1\r\n", "S", ";x", kDefault, "1"},
  };
  testing::TestFolder folder;
  int number = 0;
  for (const Difference& c : cases) {
    SCOPED_TRACE(c.why);
    std::string name = "difference" + std::to_string(++number) + ".ini";
    folder.Write(name, c.content);
    EXPECT_EQ(IniFile(folder / name).ReadString(c.section, c.key, kDefault), c.ours);
    EXPECT_EQ(WineRead(folder / name, c.section, c.key), c.wine);
  }
}

}  // namespace
}  // namespace rbtk
