#include "ini_document.h"

#include <stdexcept>
#include <unordered_set>

#include "ini_line.h"
#include "message_catalog.h"
#include "sjis_text.h"
#include "text_lines.h"

namespace rbtk {
namespace {

// Refuses what the file could not give back: text that would break the
// line, and names that would read as something else ("k=x", ";k", "[k]", a
// key "[k" with a value holding "]", a name ending in the first half of a
// double-byte character). An empty key is a line "=value", which reads back
// under the empty name.
void CheckOneLine(std::string_view text) {
  // One walk without a branch, which the compiler widens: names and values
  // are short.
  bool breaking = false;
  for (char ch : text) breaking |= ch == '\r' || ch == '\n' || ch == '\0';
  if (breaking) throw std::invalid_argument(MessageText<MessageId::LineBreakInName>());
}

void CheckSectionName(const std::string& section) {
  CheckOneLine(section);
  IniLine header = ParseIniLine("[" + section + "]");
  if (header.kind != IniLineKind::Header || header.name != section) {
    throw std::invalid_argument(MessageText<MessageId::UnreadableSectionName>(section));
  }
}

// Printable ASCII without "=", not starting a comment or a header, always
// reads back, whatever the value: the writers' keys are all such, and skip
// the parse.
bool IsPlainKey(std::string_view key) {
  if (key.empty() || key[0] == ';' || key[0] == '[') return false;
  for (char ch : key) {
    if (ch <= 0x20 || ch >= 0x7F || ch == '=') return false;
  }
  return true;
}

// For a key that is not plain (IsPlainKey).
void CheckKeyName(std::string_view key, std::string_view value) {
  // The whole line: "[k" reads as a key until a value brings a "]".
  IniLine entry = ParseIniLine(std::string(key) + "=" + std::string(value));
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

}  // namespace

IniDocument::IniDocument(std::string_view bytes) : contents_(std::make_unique<Contents>(256 + 2 * bytes.size())) {
  Section* current = nullptr;  // null before the first header and in duplicate sections
  std::string_view text;
  std::string_view end;
  for (LineWalker walker(bytes); walker.Next(text, end);) {
    Lines& lines = contents_->lines;
    LineRef line = lines.insert(lines.end(), {std::pmr::string(text, &contents_->arena), StoredEnd(end)});
    IniLine parsed = ParseIniLine(text);
    switch (parsed.kind) {
      case IniLineKind::Header: {
        auto [entry, isFirst] =
            contents_->sections.try_emplace(IniLookupName(parsed.name), &contents_->arena);
        current = isFirst ? &entry->second : nullptr;
        if (current) current->header = current->lastContent = line;
        break;
      }
      case IniLineKind::Key:
        if (current) {
          current->keys.try_emplace(IniLookupName(parsed.name), line);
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
  auto entry = found->keys.find(IniLookupName(key));
  if (entry == found->keys.end()) return std::nullopt;
  IniLine parsed = ParseIniLine(entry->second->text);
  if (!parsed.hasValue) return std::nullopt;
  return std::string(UnquoteIniValue(parsed.value));
}

std::vector<std::string> IniDocument::KeyNames(std::string_view section) const {
  std::vector<std::string> names;
  const Section* found = FindSection(section);
  if (!found) return names;
  std::unordered_set<std::string> seen;
  for (auto line = std::next(found->header); line != contents_->lines.end(); ++line) {
    IniLine parsed = ParseIniLine(line->text);
    if (parsed.kind == IniLineKind::Header) break;
    if (parsed.hasValue && seen.insert(IniLookupName(parsed.name)).second) {
      names.push_back(std::move(parsed.name));
    }
  }
  return names;
}

void IniDocument::Set(std::string_view section, std::string_view key, std::string_view value) {
  std::string_view keyName = TrimControlsView(key);
  const bool plainKey = IsPlainKey(keyName);  // holds no line break, and reads back whatever the value
  if (!plainKey) CheckOneLine(keyName);
  CheckOneLine(value);
  bool sameSection = lastWritten_ && section == lastWrittenName_;
  std::string sectionName = sameSection ? std::string() : TrimControls(section);
  if (!sameSection) CheckSectionName(sectionName);
  if (!plainKey) CheckKeyName(keyName, value);
  if (!sameSection) {
    lastWritten_ = &MakeSection(sectionName);
    lastWrittenName_ = section;
  }
  Section& target = *lastWritten_;

  auto [slot, isNewKey] = target.keys.try_emplace(IniLookupName(keyName));
  if (isNewKey) {
    std::pmr::string line = NewText();
    line.reserve(keyName.size() + 1 + value.size());
    line.append(keyName).append("=").append(value);
    target.lastContent = InsertBefore(std::next(target.lastContent), std::move(line));
    slot->second = target.lastContent;
    return;
  }
  std::pmr::string& text = slot->second->text;
  IniLine parsed = ParseIniLine(text);
  if (!parsed.hasValue) {
    // Only spaces precede the name, so its first occurrence is where it stands.
    text.replace(text.find(parsed.name) + parsed.name.size(), std::string::npos, "=");
    text += value;
    return;
  }
  if (parsed.value == value) return;
  // The key keeps its spelling, and a value keeps the spaces that set the old
  // one off from the "=". Only spaces precede the trimmed old value, so its
  // first occurrence after the "=" is where it stands.
  std::size_t valueStart = value.empty() || parsed.value.empty()
                               ? parsed.valueColumn
                               : text.find(parsed.value, parsed.valueColumn);
  text.replace(valueStart, std::string::npos, value);
}

IniDocument::Section& IniDocument::MakeSection(const std::string& name) {
  auto [entry, isNew] = contents_->sections.try_emplace(IniLookupName(name), &contents_->arena);
  Section& target = entry->second;
  if (isNew) {
    std::pmr::string header = NewText();
    header.reserve(name.size() + 2);
    header.append("[").append(name).append("]");
    target.header = target.lastContent = InsertBefore(contents_->lines.end(), std::move(header));
  }
  return target;
}

IniDocument::LineRef IniDocument::InsertBefore(LineRef next, std::pmr::string text) {
  if (next != contents_->lines.begin()) {
    Line& previous = *std::prev(next);
    if (previous.end.empty()) previous.end = "\r\n";
  }
  return contents_->lines.insert(next, Line{std::move(text), "\r\n"});
}

std::string IniDocument::Bytes() const {
  std::size_t size = 0;
  for (const Line& line : contents_->lines) size += line.text.size() + line.end.size();
  std::string bytes(size, '\0');
  std::size_t at = 0;
  for (const Line& line : contents_->lines) {
    at += line.text.copy(&bytes[at], line.text.size());
    at += line.end.copy(&bytes[at], line.end.size());
  }
  return bytes;
}

}  // namespace rbtk
