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

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "arena.h"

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
  //
  // The document remembers every Set that succeeded, until ForgetWrites.
  void Set(std::string_view section, std::string_view key, std::string_view value);

  // True when a Set succeeded since the document was made or last forgot.
  bool HasWrites() const { return firstWrite_ != nullptr; }
  // Makes the writes that `other` remembers again here, in their order, with
  // the names as they were given (trimmed): this document then remembers
  // them too.
  void Repeat(const IniDocument& other);
  void ForgetWrites() { firstWrite_ = lastWrite_ = nullptr; }

  // The whole file text.
  std::string Bytes() const;

 private:
  // Lines and their texts live in the arena. A Set that changes a line gives
  // it a new text there; the old one stays until the document goes.
  struct Line {
    std::string_view text;
    std::string_view end;  // static text: "\r\n", "\n", "\r", or "" for a last line without one
    Line* next;
  };
  struct Section {
    Line* header = nullptr;
    Line* lastContent = nullptr;  // where a new key goes after
  };
  // Everything the document holds comes from one arena, released whole with
  // it. A document lives for one file's writes.
  struct Contents {
    // The first block of the arena: room for a lyric file's lines, and for
    // those of a file read at once.
    explicit Contents(std::size_t firstBlock) : arena(firstBlock) {}
    Arena arena;
    Line first{{}, {}, nullptr};  // stands before the first line, and is none
    Line* last = &first;
    // By IniLookupName; the map's elements never move.
    std::unordered_map<std::string, Section> sections;
  };
  // The line of a key, by its section and its name in lookup form
  // (IniLookupName): a slot of an open-addressed table, free while `section`
  // is null.
  struct KeySlot {
    const Section* section = nullptr;
    std::size_t hash = 0;
    std::string_view name;  // in the arena
    Line* line = nullptr;
  };
  // A Set as it read its names, its texts in the arena, and the next one.
  struct Write {
    std::string_view section;
    std::string_view key;
    std::string_view value;
    Write* next;
  };

  const Section* FindSection(std::string_view name) const;
  // The section of that (trimmed, checked) name, made at the end when missing.
  Section& MakeSection(std::string_view name);
  // The slot of the key of lookup form `lookupName` (hashed as `hash`) in
  // `section`, or the free slot where it would go. Makes room for one more
  // key first: FillSlot may then take that free slot.
  KeySlot& SlotForKey(const Section* section, std::string_view lookupName, std::size_t hash);
  // The lookup form of a key, given as `given` and spelled as `kept` in the
  // arena, in the arena: `kept` itself where the name was its own lookup
  // form (IniLookupForm gave a view of `given`).
  std::string_view KeptLookupName(std::string_view lookupName, std::string_view given, std::string_view kept);
  // Gives a free slot the key of lookup form `lookupName` (in the arena)
  // whose line is `line`.
  void FillSlot(KeySlot& slot, const Section* section, std::size_t hash, std::string_view lookupName, Line* line);
  // Inserts a line of `text` (in the arena) with a CR LF after `previous`,
  // first giving that a line end if it had none.
  Line* InsertAfter(Line* previous, std::string_view text);
  // Remembers a write.
  void Remember(std::string_view section, std::string_view key, std::string_view value);
  // The texts one after the other, as one text in the arena.
  template <typename... Texts>
  std::string_view Joined(const Texts&... texts);

  std::unique_ptr<Contents> contents_;
  std::vector<KeySlot> keySlots_;  // a power of two of them, at most half in use
  std::size_t keyCount_ = 0;
  std::string lookupRoom_;  // for IniLookupForm
  // The writes remembered, in the arena: a list, which grows without copying.
  Write* firstWrite_ = nullptr;
  Write* lastWrite_ = nullptr;
  // Writes come section by section: the last one written to, by the name as
  // given (untrimmed), saves looking it up and checking it again.
  Section* lastWritten_ = nullptr;
  std::string lastWrittenName_;
  std::string_view lastWrittenTrimmed_;  // in the arena
};

}  // namespace rbtk
