// The text of an INI file held in memory as its lines, with indexes from
// section names to sections and from key names to their lines, so that
// looking up or setting a key costs the same in a file of ten lines as in one
// of ten thousand.
//
// Reading follows ini_line.h and the Windows profile functions: names compare
// without regard to ASCII letter case, the first of duplicate sections and of
// duplicate keys within a section is the one that counts, and text before the
// first section header belongs to no section.
//
// Set changes only the line it must: every other byte, including line ends
// and lines in later duplicate sections, comes back out of Bytes() as it went
// in.
#pragma once

#include <functional>
#include <list>
#include <memory>
#include <memory_resource>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace rbtk {

class IniDocument {
 public:
  explicit IniDocument(std::string_view bytes = {});
  // The indexes point into the lines: a copy would point into the original.
  // A moved-from document may only be assigned to or destroyed.
  IniDocument(const IniDocument&) = delete;
  IniDocument& operator=(const IniDocument&) = delete;
  IniDocument(IniDocument&&) = default;
  IniDocument& operator=(IniDocument&&) = default;

  // The value of `key` in `section` as a reader sees it (unquoted), or
  // nothing when there is no such key.
  std::optional<std::string> Find(std::string_view section, std::string_view key) const;

  // The names of the keys with a value in `section`, in file order, each
  // spelled as at its first occurrence. Empty for a missing section.
  std::vector<std::string> KeyNames(std::string_view section) const;

  // Makes `key` in `section` hold `value`, written as it stands: an existing
  // key's value is replaced in its line, which keeps the key's spelling; a new
  // key goes after the last line of its section that is neither blank nor a
  // comment (the header when there is none); a new section goes at the end.
  // New lines end with CR LF.
  //
  // Names are trimmed. Throws std::invalid_argument, changing nothing, for
  // text the file could not give back: a line break or NUL in any of the
  // three, a name that would read as something else (a key with "=" or
  // beginning with ";", a key whose line would make a header, also "[k"
  // with a value holding "]"; a name ending in the first half of a
  // double-byte character).
  void Set(std::string_view section, std::string_view key, std::string_view value);

  // The whole file text.
  std::string Bytes() const;

 private:
  struct Line {
    std::pmr::string text;
    std::string_view end;  // static text: "\r\n", "\n", "\r", or "" for a last line without one
  };
  using Lines = std::pmr::list<Line>;
  using LineRef = Lines::iterator;
  // Names to T, with the nodes in the document's arena.
  template <typename T>
  using NameMap = std::unordered_map<std::string, T, std::hash<std::string>, std::equal_to<std::string>,
                                     std::pmr::polymorphic_allocator<std::pair<const std::string, T>>>;
  struct Section {
    explicit Section(std::pmr::memory_resource* arena) : keys(arena) {}
    LineRef header;
    LineRef lastContent;     // where a new key goes after
    NameMap<LineRef> keys;   // by IniLookupName
  };
  // Everything the document holds comes from one arena, released whole with
  // it: a line costs no allocation of its own. Text that a Set replaces stays
  // in the arena until then; a document lives for one file's writes.
  struct Contents {
    // The first block of the arena: a new file's document starts small,
    // and one read from a file has room for its lines at once.
    explicit Contents(std::size_t firstBlock) : arena(firstBlock) {}
    std::pmr::monotonic_buffer_resource arena;
    Lines lines{&arena};
    NameMap<Section> sections{&arena};  // by IniLookupName
  };

  const Section* FindSection(std::string_view name) const;
  // The section of that (trimmed, checked) name, made at the end when missing.
  Section& MakeSection(const std::string& name);
  // Inserts `text` with a CR LF before `next`, first giving the line it
  // follows a line end if that had none.
  LineRef InsertBefore(LineRef next, std::pmr::string text);
  // A string in the arena.
  std::pmr::string NewText() { return std::pmr::string(&contents_->arena); }

  std::unique_ptr<Contents> contents_;
  // Writes come section by section: the last one written to, by the name as
  // given (untrimmed), saves looking it up and checking it again. Sections
  // are never removed, and the map's elements never move.
  Section* lastWritten_ = nullptr;
  std::string lastWrittenName_;
};

}  // namespace rbtk
