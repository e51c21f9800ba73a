#include "ini_document.h"

#include <cstdint>
#include <cstring>
#include <new>
#include <stdexcept>
#include <unordered_set>

#include "ini_line.h"
#include "message_catalog.h"
#include "sjis_text.h"
#include "text_lines.h"

namespace rbtk {
namespace {

// Tests on eight bytes at once, as a word. They flag the bytes they find by
// their high bit; the flags of a word are exact at least up to its first hit
// (from its low byte up), which is all that "is there one" needs.
constexpr std::uint64_t kOnes = 0x0101010101010101;
constexpr std::uint64_t kHighBits = 0x8080808080808080;

// Bytes below `bound` (at most 128).
constexpr std::uint64_t BytesBelow(std::uint64_t word, unsigned bound) {
  return (word - kOnes * bound) & ~word & kHighBits;
}
// Bytes above `bound` (at most 127).
constexpr std::uint64_t BytesAbove(std::uint64_t word, unsigned bound) {
  return ((word + kOnes * (127 - bound)) | word) & kHighBits;
}
// Bytes strictly between `low` and `high` (low below 128, high at most 128):
// exact for every byte, since no byte's sum carries into the next.
constexpr std::uint64_t BytesBetween(std::uint64_t word, unsigned low, unsigned high) {
  const std::uint64_t seven = word & kOnes * 0x7F;
  return (kOnes * (127 + high) - seven) & ~word & (seven + kOnes * (127 - low)) & kHighBits;
}

// Refuses what the file could not give back: text that would break the
// line, and names that would read as something else ("k=x", ";k", "[k]", a
// key "[k" with a value holding "]", a name ending in the first half of a
// double-byte character). An empty key is a line "=value", which reads back
// under the empty name.
void CheckOneLine(std::string_view text) {
  // CR, LF and NUL are all below 0E: eight bytes at a time are tested for
  // a byte below that (a word that has one has its flag set), and only such
  // a word is looked at byte by byte. Values are mostly lyric lines, which
  // have none. The last word ends with the text, over bytes of the one
  // before it where the text is no multiple of eight.
  auto breaks = [](char ch) { return ch == '\r' || ch == '\n' || ch == '\0'; };
  auto breaksInWord = [&](std::size_t at) {
    std::uint64_t word;
    std::memcpy(&word, text.data() + at, sizeof word);
    if (BytesBelow(word, 0x0E) == 0) return false;
    bool found = false;
    for (std::size_t end = at + 8; at < end; ++at) found |= breaks(text[at]);
    return found;
  };
  bool breaking = false;
  if (text.size() < 8) {
    for (char ch : text) breaking |= breaks(ch);
  } else {
    for (std::size_t pos = 0; pos + 8 < text.size() && !breaking; pos += 8) breaking = breaksInWord(pos);
    breaking = breaking || breaksInWord(text.size() - 8);
  }
  if (breaking) throw std::invalid_argument(MessageText<MessageId::LineBreakInName>());
}

void CheckSectionName(std::string_view section) {
  CheckOneLine(section);
  const std::string line = "[" + std::string(section) + "]";
  IniLine header = ParseIniLine(line);  // views into `line`
  if (header.kind != IniLineKind::Header || header.name != section) {
    throw std::invalid_argument(MessageText<MessageId::UnreadableSectionName>(section));
  }
}

// For a key that is not plain (KeyFacts).
void CheckKeyName(std::string_view key, std::string_view value) {
  // The whole line: "[k" reads as a key until a value brings a "]".
  std::string line = std::string(key) + "=" + std::string(value);
  IniLine entry = ParseIniLine(line);
  if (entry.kind != IniLineKind::Key || entry.name != key) {
    throw std::invalid_argument(MessageText<MessageId::UnreadableKeyName>(key));
  }
}

// The same line end as static text.
std::string_view StoredEnd(std::string_view end) {
  for (std::string_view known : {"\r\n", "\n", "\r"}) {
    if (end == known) return known;
  }
  return {};
}

// What Set learns of a key name (trimmed) in one walk over it, eight bytes
// to a word.
struct KeyFacts {
  // Printable ASCII without "=", not starting a comment or a header: such a
  // key always reads back, whatever the value (the writers' keys are all
  // such), and skips the parse.
  bool plain = true;
  // No byte of it is an ASCII capital letter: it is its own lookup form.
  bool small = true;
  // The hash of its lookup form, by which keys are found (mixed with their
  // section: KeyHash). Each word has its ASCII capitals made small before it
  // is mixed in: a capital counts as its small one wherever it stands, also
  // as a second byte, so names of one lookup form have one hash all the
  // same, without a walk by characters.
  std::uint64_t nameHash = 0;
};

KeyFacts FactsOf(std::string_view key) {
  KeyFacts facts;
  bool unplain = key.empty() || key[0] == ';' || key[0] == '[';
  std::uint64_t upper = 0;
  std::uint64_t hash = key.size() * 0x9E3779B97F4A7C15u;
  for (std::size_t pos = 0; pos < key.size(); pos += 8) {
    // A last word of fewer bytes has them in its low places, read so on any
    // machine, and zeros above: only its bytes count in the tests.
    std::uint64_t word = 0;
    std::uint64_t inside = kHighBits;
    if (key.size() - pos >= 8) {
      std::memcpy(&word, key.data() + pos, sizeof word);
    } else {
      const std::size_t left = key.size() - pos;
      for (std::size_t at = 0; at < left; ++at) word |= std::uint64_t{static_cast<unsigned char>(key[pos + at])} << 8 * at;
      inside >>= 8 * (8 - left);
    }
    unplain |= ((BytesBelow(word, 0x21) | BytesAbove(word, 0x7E) | BytesBelow(word ^ kOnes * '=', 1)) & inside) != 0;
    const std::uint64_t capitals = BytesBetween(word, 'A' - 1, 'Z' + 1);
    upper |= capitals;
    hash = (hash ^ (word + (capitals >> 2))) * 0xFF51AFD7ED558CCDu;  // 0x80 >> 2 is 'a' - 'A'
  }
  facts.plain = !unplain;
  facts.small = upper == 0;
  facts.nameHash = hash;
  return facts;
}

std::size_t KeyHash(const void* section, std::uint64_t nameHash) {
  std::uint64_t hash = (nameHash ^ reinterpret_cast<std::uintptr_t>(section)) * 0x9E3779B97F4A7C15u;
  return static_cast<std::size_t>(hash ^ hash >> 29);
}

// For a name in lookup form.
std::size_t KeyHash(const void* section, std::string_view name) { return KeyHash(section, FactsOf(name).nameHash); }

// A lyric file's lines and keys fit without the arena or the table growing.
constexpr std::size_t kFirstBlock = 16384;
constexpr std::size_t kFirstKeySlots = 256;

}  // namespace

template <typename... Texts>
std::string_view IniDocument::Joined(const Texts&... texts) {
  const std::size_t size = (std::string_view(texts).size() + ...);
  char* const joined = static_cast<char*>(contents_->arena.Allocate(size, 1));
  char* at = joined;
  ((std::char_traits<char>::copy(at, std::string_view(texts).data(), std::string_view(texts).size()),
    at += std::string_view(texts).size()),
   ...);
  return {joined, size};
}

IniDocument::IniDocument(std::string_view bytes)
    : contents_(std::make_unique<Contents>(kFirstBlock + 2 * bytes.size())), keySlots_(kFirstKeySlots) {
  Section* current = nullptr;  // null before the first header and in duplicate sections
  std::string_view text;
  std::string_view end;
  for (LineWalker walker(Joined(bytes)); walker.Next(text, end);) {
    Line* line = InsertAfter(contents_->last, text);
    line->end = StoredEnd(end);
    IniLine parsed = ParseIniLine(text);
    switch (parsed.kind) {
      case IniLineKind::Header: {
        auto [entry, isFirst] = contents_->sections.try_emplace(IniLookupName(parsed.name));
        current = isFirst ? &entry->second : nullptr;
        if (current) current->header = current->lastContent = line;
        break;
      }
      case IniLineKind::Key:
        if (current) {
          std::string_view lookupName = IniLookupForm(parsed.name, lookupRoom_);
          std::size_t hash = KeyHash(current, lookupName);
          KeySlot& slot = SlotForKey(current, lookupName, hash);
          if (!slot.section) FillSlot(slot, current, hash, KeptLookupName(lookupName, parsed.name, parsed.name), line);
          current->lastContent = line;
        }
        break;
      case IniLineKind::Blank:
      case IniLineKind::Comment:
        break;
    }
  }
}

const IniDocument::Section* IniDocument::FindSection(std::string_view name) const {
  auto found = contents_->sections.find(IniLookupName(name));
  return found == contents_->sections.end() ? nullptr : &found->second;
}

std::optional<std::string> IniDocument::Find(std::string_view section, std::string_view key) const {
  const Section* found = FindSection(section);
  if (!found) return std::nullopt;
  std::string lookupName = IniLookupName(key);
  std::size_t hash = KeyHash(found, lookupName);
  std::size_t mask = keySlots_.size() - 1;
  for (std::size_t at = hash & mask; keySlots_[at].section; at = (at + 1) & mask) {
    const KeySlot& slot = keySlots_[at];
    if (slot.hash != hash || slot.section != found || slot.name != lookupName) continue;
    IniLine parsed = ParseIniLine(slot.line->text);
    if (!parsed.hasValue) return std::nullopt;
    return std::string(UnquoteIniValue(parsed.value));
  }
  return std::nullopt;
}

std::vector<std::string> IniDocument::KeyNames(std::string_view section) const {
  std::vector<std::string> names;
  const Section* found = FindSection(section);
  if (!found) return names;
  std::unordered_set<std::string> seen;
  for (const Line* line = found->header->next; line; line = line->next) {
    IniLine parsed = ParseIniLine(line->text);
    if (parsed.kind == IniLineKind::Header) break;
    if (parsed.hasValue && seen.insert(IniLookupName(parsed.name)).second) {
      names.emplace_back(parsed.name);
    }
  }
  return names;
}

void IniDocument::Set(std::string_view section, std::string_view key, std::string_view value) {
  std::string_view keyName = TrimControlsView(key);
  const KeyFacts keyFacts = FactsOf(keyName);
  const bool plainKey = keyFacts.plain;  // holds no line break, and reads back whatever the value
  if (!plainKey) CheckOneLine(keyName);
  CheckOneLine(value);
  bool sameSection = lastWritten_ && section == lastWrittenName_;
  std::string_view sectionName = TrimControlsView(section);
  if (!sameSection) CheckSectionName(sectionName);
  if (!plainKey) CheckKeyName(keyName, value);
  if (!sameSection) {
    lastWritten_ = &MakeSection(sectionName);
    lastWrittenName_ = section;
    lastWrittenTrimmed_ = Joined(sectionName);
  }
  Section& target = *lastWritten_;

  std::string_view lookupName = keyFacts.small ? keyName : IniLookupForm(keyName, lookupRoom_);
  std::size_t hash = KeyHash(&target, keyFacts.nameHash);
  KeySlot& slot = SlotForKey(&target, lookupName, hash);
  if (!slot.section) {
    std::string_view line = Joined(keyName, std::string_view("="), value);
    target.lastContent = InsertAfter(target.lastContent, line);
    std::string_view keptName = KeptLookupName(lookupName, keyName, line.substr(0, keyName.size()));
    FillSlot(slot, &target, hash, keptName, target.lastContent);
    Remember(lastWrittenTrimmed_, line.substr(0, keyName.size()), line.substr(keyName.size() + 1));
    return;
  }
  std::string_view& text = slot.line->text;
  IniLine parsed = ParseIniLine(text);
  std::string_view written = parsed.value;  // where the value stands in the line
  if (!parsed.hasValue) {
    // Only spaces precede the name, so its first occurrence is where it stands.
    text = Joined(text.substr(0, text.find(parsed.name) + parsed.name.size()), std::string_view("="), value);
    written = text.substr(text.size() - value.size());
  } else if (parsed.value != value) {
    // The key keeps its spelling, and a value keeps the spaces that set the
    // old one off from the "=". Only spaces precede the trimmed old value, so
    // its first occurrence after the "=" is where it stands.
    std::size_t valueStart = value.empty() || parsed.value.empty()
                                 ? parsed.valueColumn
                                 : text.find(parsed.value, parsed.valueColumn);
    text = Joined(text.substr(0, valueStart), value);
    written = text.substr(valueStart);
  }
  Remember(lastWrittenTrimmed_, Joined(keyName), written);
}

void IniDocument::Repeat(const IniDocument& other) {
  for (const Write* write = other.firstWrite_; write; write = write->next) {
    Set(write->section, write->key, write->value);
  }
}

void IniDocument::Remember(std::string_view section, std::string_view key, std::string_view value) {
  void* room = contents_->arena.Allocate(sizeof(Write), alignof(Write));
  Write* write = new (room) Write{section, key, value, nullptr};
  (lastWrite_ ? lastWrite_->next : firstWrite_) = write;
  lastWrite_ = write;
}

IniDocument::Section& IniDocument::MakeSection(std::string_view name) {
  auto [entry, isNew] = contents_->sections.try_emplace(IniLookupName(name));
  Section& target = entry->second;
  if (isNew) {
    std::string_view header = Joined(std::string_view("["), name, std::string_view("]"));
    target.header = target.lastContent = InsertAfter(contents_->last, header);
  }
  return target;
}

IniDocument::KeySlot& IniDocument::SlotForKey(const Section* section, std::string_view lookupName,
                                              std::size_t hash) {
  if (2 * (keyCount_ + 1) > keySlots_.size()) {
    std::vector<KeySlot> slots(2 * keySlots_.size());
    std::size_t mask = slots.size() - 1;
    for (const KeySlot& slot : keySlots_) {
      if (!slot.section) continue;
      std::size_t at = slot.hash & mask;
      while (slots[at].section) at = (at + 1) & mask;
      slots[at] = slot;
    }
    keySlots_.swap(slots);
  }
  std::size_t mask = keySlots_.size() - 1;
  std::size_t at = hash & mask;
  for (; keySlots_[at].section; at = (at + 1) & mask) {
    const KeySlot& slot = keySlots_[at];
    if (slot.hash == hash && slot.section == section && slot.name == lookupName) break;
  }
  return keySlots_[at];
}

std::string_view IniDocument::KeptLookupName(std::string_view lookupName, std::string_view given,
                                             std::string_view kept) {
  return lookupName.data() == given.data() ? kept : Joined(lookupName);
}

void IniDocument::FillSlot(KeySlot& slot, const Section* section, std::size_t hash, std::string_view lookupName,
                           Line* line) {
  slot = {section, hash, lookupName, line};
  ++keyCount_;
}

IniDocument::Line* IniDocument::InsertAfter(Line* previous, std::string_view text) {
  if (previous != &contents_->first && previous->end.empty()) previous->end = "\r\n";
  void* room = contents_->arena.Allocate(sizeof(Line), alignof(Line));
  Line* line = new (room) Line{text, "\r\n", previous->next};
  previous->next = line;
  if (contents_->last == previous) contents_->last = line;
  return line;
}

std::string IniDocument::Bytes() const {
  std::size_t size = 0;
  for (const Line* line = contents_->first.next; line; line = line->next) size += line->text.size() + line->end.size();
  std::string bytes(size, '\0');
  char* out = &bytes[0];
  for (const Line* line = contents_->first.next; line; line = line->next) {
    out += line->text.copy(out, line->text.size());
    for (char ch : line->end) *out++ = ch;  // two bytes at most: no call to copy them
  }
  return bytes;
}

}  // namespace rbtk
