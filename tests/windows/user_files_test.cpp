// The user's own files through the Windows file system, against real files
// in a temporary folder: written in place, replaced from a stream of pieces,
// reached through a symbolic link, and refused where another handle holds
// them as a player does.
//
// Under Wine 8 on a Linux file system, part of what a file keeps cannot be
// seen, and is checked only on Windows itself: Wine shows the time of a
// file's last change of status as its creation time, which every write moves
// on; "NAME:extra" is a file of its own beside NAME there, not a stream of
// NAME (so that it stays is all that is seen); and CreateSymbolicLinkW makes
// nothing, so the link is made by the Linux ln that Wine can run.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "file_system.h"
#include "test_folder.h"

namespace rbtk {
namespace {

using testing::TestFolder;

constexpr DWORD kHiddenArchive = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE;

bool OnWine() { return GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version") != nullptr; }

std::wstring Wide(const TestFolder& folder, const std::string& name) { return folder.Native(name).wstring(); }

// Makes the file `path` hold `bytes` and have `attributes`.
void Make(const std::wstring& path, const std::string& bytes, DWORD attributes = FILE_ATTRIBUTE_NORMAL) {
  HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE) << GetLastError();
  DWORD written = 0;
  const bool wrote = WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
  CloseHandle(file);
  ASSERT_TRUE(wrote && written == bytes.size());
  ASSERT_TRUE(SetFileAttributesW(path.c_str(), attributes));
}

std::string Content(const std::wstring& path) {
  HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                            nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return "<cannot be opened>";
  std::string bytes;
  char buffer[65536];
  DWORD got = 0;
  while (ReadFile(file, buffer, sizeof buffer, &got, nullptr) && got > 0) bytes.append(buffer, got);
  CloseHandle(file);
  return bytes;
}

DWORD Attributes(const std::wstring& path) { return GetFileAttributesW(path.c_str()); }

unsigned long long CreationTime(const std::wstring& path) {
  WIN32_FILE_ATTRIBUTE_DATA data{};
  EXPECT_TRUE(GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data));
  return (static_cast<unsigned long long>(data.ftCreationTime.dwHighDateTime) << 32) |
         data.ftCreationTime.dwLowDateTime;
}

// The names in `folder` that this program's new files and old copies take.
std::vector<std::wstring> Leftovers(const std::filesystem::path& folder) {
  std::vector<std::wstring> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    std::wstring name = entry.path().filename().wstring();
    if (name.find(L".rbtk-") != std::wstring::npos) names.push_back(name);
  }
  return names;
}

// What a file has besides its content, as the tests can see it.
struct Keepings {
  DWORD attributes;
  std::string stream;
  unsigned long long created;

  static Keepings Of(const std::wstring& path) {
    return {Attributes(path), Content(path + L":extra"), CreationTime(path)};
  }
};

// A file of the user's: `content`, hidden, with a stream beside its content.
void MakeUserFile(const std::wstring& path, const std::string& content = "old content") {
  Make(path, content);
  Make(path + L":extra", "the stream");
  ASSERT_TRUE(SetFileAttributesW(path.c_str(), kHiddenArchive));
}

void ExpectKept(const std::wstring& path, const Keepings& before) {
  const Keepings after = Keepings::Of(path);
  EXPECT_EQ(after.attributes, before.attributes);
  EXPECT_EQ(after.stream, before.stream);
  if (!OnWine()) {
    EXPECT_EQ(after.created, before.created);
  }
}

// Another program's handle of a file, as a player holds it while playing.
class Holder {
 public:
  Holder(const std::wstring& path, DWORD share)
      : handle_(CreateFileW(path.c_str(), GENERIC_READ, share, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr)) {}
  ~Holder() {
    if (IsOpen()) CloseHandle(handle_);
  }
  Holder(const Holder&) = delete;
  Holder& operator=(const Holder&) = delete;
  bool IsOpen() const { return handle_ != INVALID_HANDLE_VALUE; }
  // What the held file holds now, from its start.
  std::string Read() const {
    char buffer[256];
    OVERLAPPED at{};
    DWORD got = 0;
    if (!ReadFile(handle_, buffer, sizeof buffer, &got, &at)) return "<cannot be read>";
    return std::string(buffer, got);
  }

 private:
  HANDLE handle_;
};

// Gives its pieces one by one, each into the string it is handed (which
// still holds the one before), then the end; or fails where it comes to the
// piece `failsAt`.
class PieceSource {
 public:
  explicit PieceSource(std::vector<std::string> pieces, std::size_t failsAt = SIZE_MAX)
      : pieces_(std::move(pieces)), failsAt_(failsAt) {}

  ContentSource Get() {
    return [this](std::string& piece) {
      ++calls_;
      if (next_ == failsAt_) return false;
      piece.clear();
      if (next_ < pieces_.size()) piece += pieces_[next_++];
      return true;
    };
  }
  std::size_t Calls() const { return calls_; }

 private:
  std::vector<std::string> pieces_;
  std::size_t failsAt_;
  std::size_t next_ = 0;
  std::size_t calls_ = 0;
};

// Bytes that differ from their neighbours, so that a piece in the wrong
// place shows.
std::string Pattern(std::size_t size) {
  std::string bytes(size, '\0');
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>((i * 7 + i / 251) % 256);
  return bytes;
}

// Waits up to ten seconds for `done` to hold.
template <typename Condition>
bool WaitFor(Condition done) {
  for (int wait = 0; wait < 500 && !done(); ++wait) Sleep(20);
  return done();
}

// Starts the Linux program `program` with `arguments`, which Wine can do
// but not wait for: its end is seen by what it did.
bool StartLinuxProgram(const std::wstring& program, const std::wstring& arguments) {
  std::wstring image = L"Z:" + program;  // drive Z: is the root of the Linux file system
  for (wchar_t& ch : image) {
    if (ch == L'/') ch = L'\\';
  }
  std::wstring command = program + L" " + arguments;
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  if (!CreateProcessW(image.c_str(), &command[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                      &process)) {
    return false;
  }
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return true;
}

// The Linux path of `path`, under Wine.
std::wstring LinuxPath(const std::wstring& path) {
  using UnixName = char*(CDECL*)(const wchar_t*);
  auto unixName = reinterpret_cast<UnixName>(
      reinterpret_cast<void (*)()>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "wine_get_unix_file_name")));
  char* name = unixName ? unixName(path.c_str()) : nullptr;
  if (!name) return {};
  std::wstring wide = std::filesystem::path(name).wstring();
  HeapFree(GetProcessHeap(), 0, name);
  return wide;
}

// A symbolic link `link` to `target` (relative to the link's folder, with
// "/" between names), while this lasts; it goes before the folder does, while its target is still there
// (Wine can neither see nor remove a link that leads nowhere). Windows makes
// one where the user may (Developer Mode); Wine 8 reports one made and makes
// none, so there the Linux ln makes it and rm removes it.
class SymbolicLink {
 public:
  SymbolicLink(const std::wstring& link, const std::string& target) : link_(link) {
    const std::wstring wideTarget(target.begin(), target.end());
    std::wstring windowsTarget = wideTarget;
    for (wchar_t& ch : windowsTarget) {
      if (ch == L'/') ch = L'\\';
    }
    if (CreateSymbolicLinkW(link.c_str(), windowsTarget.c_str(), SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE) &&
        Attributes(link) != INVALID_FILE_ATTRIBUTES) {
      made_ = true;
      return;
    }
    if (!OnWine()) return;
    linux_ = LinuxPath(link);
    made_ = !linux_.empty() && StartLinuxProgram(L"/bin/ln", L"-s " + wideTarget + L" " + linux_) &&
            WaitFor([&] { return Attributes(link) != INVALID_FILE_ATTRIBUTES; });
  }
  ~SymbolicLink() {
    if (linux_.empty()) {
      if (made_) DeleteFileW(link_.c_str());
      return;
    }
    EXPECT_TRUE(StartLinuxProgram(L"/bin/rm", L"-f " + linux_) &&
                WaitFor([&] { return Attributes(link_) == INVALID_FILE_ATTRIBUTES; }));
  }
  SymbolicLink(const SymbolicLink&) = delete;
  SymbolicLink& operator=(const SymbolicLink&) = delete;
  bool Made() const { return made_; }

 private:
  std::wstring link_;
  std::wstring linux_;  // made by ln
  bool made_ = false;
};

TEST(UserFiles, OverwriteWritesOnlyItsRegionAndKeepsTheFile) {
  struct Case {
    long long offset;
    std::string bytes;
    std::string expected;
  };
  const Case cases[] = {
      {0, "ab", "ab23456789"},
      {4, "XYZ", "0123XYZ789"},
      {7, "xyz", "0123456xyz"},  // up to the last byte
      {10, "", "0123456789"},    // nothing, at the end
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.offset);
    TestFolder folder;
    const std::wstring path = Wide(folder, "song.mp3");
    MakeUserFile(path, "0123456789");
    const Keepings before = Keepings::Of(path);
    EXPECT_EQ(CurrentFileSystem().OverwriteAt(path, c.offset, c.bytes), FileChange::Made);
    EXPECT_EQ(Content(path), c.expected);
    ExpectKept(path, before);
  }
}

TEST(UserFiles, OverwriteRefusesARegionOutsideTheFileAndWhatItMayNotWrite) {
  struct Case {
    const char* what;
    long long offset;
    std::string bytes;
    DWORD attributes;
  };
  const Case cases[] = {
      {"past the end", 8, "abc", FILE_ATTRIBUTE_NORMAL},
      {"after the end", 11, "", FILE_ATTRIBUTE_NORMAL},
      {"before the start", -1, "a", FILE_ATTRIBUTE_NORMAL},
      {"a read-only file", 0, "a", FILE_ATTRIBUTE_READONLY},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TestFolder folder;
    const std::wstring path = Wide(folder, "song.mp3");
    Make(path, "0123456789", c.attributes);
    EXPECT_EQ(CurrentFileSystem().OverwriteAt(path, c.offset, c.bytes), FileChange::Failed);
    EXPECT_EQ(Content(path), "0123456789");
    SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
  }
  TestFolder folder;
  ASSERT_TRUE(CreateDirectoryW(Wide(folder, "folder").c_str(), nullptr));
  EXPECT_EQ(CurrentFileSystem().OverwriteAt(Wide(folder, "folder"), 0, ""), FileChange::Failed);
  EXPECT_EQ(CurrentFileSystem().OverwriteAt(Wide(folder, "missing.mp3"), 0, ""), FileChange::Failed);
}

// The record of an in-place write: a new file only, whole where it is made.
TEST(UserFiles, AForcedFileIsMadeOnlyWhereTheNameIsFree) {
  TestFolder folder;
  const std::wstring record = Wide(folder, "song.mp3.rbtk-undo");
  EXPECT_TRUE(CurrentFileSystem().CreateForcedAt(record, "kept"));
  EXPECT_FALSE(CurrentFileSystem().CreateForcedAt(record, "again"));
  EXPECT_EQ(Content(record), "kept");
  EXPECT_FALSE(CurrentFileSystem().CreateForcedAt(Wide(folder, "none\\song.mp3.rbtk-undo"), "kept"));
  ASSERT_TRUE(CreateDirectoryW(Wide(folder, "folder").c_str(), nullptr));
  EXPECT_FALSE(CurrentFileSystem().CreateForcedAt(Wide(folder, "folder"), "kept"));
  EXPECT_EQ(Attributes(Wide(folder, "folder")) & FILE_ATTRIBUTE_DIRECTORY, FILE_ATTRIBUTE_DIRECTORY);
}

TEST(UserFiles, ReplaceStreamsEveryPieceAndKeepsTheFile) {
  const std::string large = Pattern(3 << 20);
  struct Case {
    const char* what;
    std::vector<std::string> pieces;
    std::string expected;
  };
  const Case cases[] = {
      {"nothing", {}, ""},
      {"one byte", {"x"}, "x"},
      {"several pieces", {"ID3", "several ", large, "pieces"}, "ID3several " + large + "pieces"},
      {"an empty piece, which is the end", {"ID3", large, "", "never asked for"}, "ID3" + large},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TestFolder folder;
    const std::wstring path = Wide(folder, "song.mp3");
    MakeUserFile(path);
    const Keepings before = Keepings::Of(path);
    PieceSource source(c.pieces);
    EXPECT_EQ(CurrentFileSystem().ReplaceWithAt(path, source.Get()), FileChange::Made);
    EXPECT_TRUE(Content(path) == c.expected) << Content(path).size() << " bytes, not " << c.expected.size();
    ExpectKept(path, before);
    EXPECT_EQ(Leftovers(folder.Native()), std::vector<std::wstring>());

    const std::unique_ptr<FileReader> reader = CurrentFileSystem().OpenAt(path);
    ASSERT_TRUE(reader);
    EXPECT_EQ(reader->Size(), static_cast<long long>(c.expected.size()));
    std::string tail(16, '\0');
    const long long from = reader->Size() > 16 ? reader->Size() - 16 : 0;
    tail.resize(reader->ReadAt(from, tail.data(), tail.size()));
    EXPECT_EQ(tail, c.expected.substr(static_cast<std::size_t>(from)));
  }
}

// The file that the link leads to changes, and the link stays a link to it:
// what is then written into the file is read through the link. The new
// content is written beside the file, in its own folder.
TEST(UserFiles, ReplaceChangesTheFileThatALinkLeadsTo) {
  TestFolder folder;
  const std::filesystem::path music = folder.Native("music");
  ASSERT_TRUE(CreateDirectoryW(music.c_str(), nullptr));
  const std::wstring target = (music / "target.mp3").wstring();
  const std::wstring link = Wide(folder, "link.mp3");
  Make(target, "old content");
  SymbolicLink made(link, "music/target.mp3");
  if (!made.Made()) {
    ASSERT_FALSE(OnWine()) << "Wine's ln made no link";
    GTEST_SKIP() << "this user may make no symbolic links";
  }
  ASSERT_EQ(Content(link), "old content");

  std::vector<std::wstring> besideTarget;
  std::vector<std::wstring> besideLink;
  bool given = false;
  auto source = [&](std::string& piece) {
    besideTarget = Leftovers(music);
    besideLink = Leftovers(folder.Native());
    piece = given ? "" : "new content";
    given = true;
    return true;
  };
  EXPECT_EQ(CurrentFileSystem().ReplaceWithAt(link, source), FileChange::Made);
  EXPECT_EQ(besideTarget.size(), 1u);
  EXPECT_EQ(besideLink, std::vector<std::wstring>());
  EXPECT_EQ(Content(target), "new content");
  ASSERT_EQ(CurrentFileSystem().OverwriteAt(target, 0, "N"), FileChange::Made);
  EXPECT_EQ(Content(link), "New content");
  ASSERT_EQ(CurrentFileSystem().OverwriteAt(link, 4, "C"), FileChange::Made);
  EXPECT_EQ(Content(target), "New Content");
  EXPECT_EQ(Leftovers(music), std::vector<std::wstring>());
  EXPECT_EQ(Leftovers(folder.Native()), std::vector<std::wstring>());
}

TEST(UserFiles, ReplaceWhoseSourceFailsMidwayLeavesTheFileAsItWas) {
  TestFolder folder;
  const std::wstring path = Wide(folder, "song.mp3");
  MakeUserFile(path);
  const Keepings before = Keepings::Of(path);
  PieceSource source({Pattern(1 << 20), Pattern(1 << 20), Pattern(1 << 20)}, 2);
  EXPECT_EQ(CurrentFileSystem().ReplaceWithAt(path, source.Get()), FileChange::Failed);
  EXPECT_EQ(source.Calls(), 3u);
  EXPECT_EQ(Content(path), "old content");
  ExpectKept(path, before);
  EXPECT_EQ(Leftovers(folder.Native()), std::vector<std::wstring>());
}

TEST(UserFiles, ReplaceRefusesBeforeAskingForContent) {
  TestFolder folder;
  const std::wstring readOnly = Wide(folder, "read-only.mp3");
  Make(readOnly, "old content", FILE_ATTRIBUTE_READONLY);
  ASSERT_TRUE(CreateDirectoryW(Wide(folder, "folder").c_str(), nullptr));
  for (const std::wstring& path : {readOnly, Wide(folder, "folder"), Wide(folder, "missing.mp3")}) {
    SCOPED_TRACE(std::filesystem::path(path).filename().string());
    PieceSource source({"new content"});
    EXPECT_EQ(CurrentFileSystem().ReplaceWithAt(path, source.Get()), FileChange::Failed);
    EXPECT_EQ(source.Calls(), 0u);
  }
  EXPECT_EQ(Content(readOnly), "old content");
  EXPECT_EQ(Attributes(Wide(folder, "folder")) & FILE_ATTRIBUTE_DIRECTORY, static_cast<DWORD>(FILE_ATTRIBUTE_DIRECTORY));
  EXPECT_EQ(Leftovers(folder.Native()), std::vector<std::wstring>());
  SetFileAttributesW(readOnly.c_str(), FILE_ATTRIBUTE_NORMAL);
}

// A player lets others read the file it plays. One that lets no one else
// write it stops both changes; one that lets others write it but not take
// its name away stops the replacement only; one that shares everything
// goes on reading the old content while the file is replaced.
TEST(UserFiles, AHeldFileChangesOnlyAsItsHolderLetsOthers) {
  struct Case {
    const char* what;
    DWORD share;
    FileChange overwrite;
    FileChange replace;
  };
  const Case cases[] = {
      {"others read", FILE_SHARE_READ, FileChange::InUse, FileChange::InUse},
      {"others read and write", FILE_SHARE_READ | FILE_SHARE_WRITE, FileChange::Made, FileChange::InUse},
      {"others do anything", FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, FileChange::Made,
       FileChange::Made},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TestFolder folder;
    const std::wstring path = Wide(folder, "song.mp3");
    Make(path, "0123456789");
    {
      Holder player(path, c.share);
      ASSERT_TRUE(player.IsOpen());
      EXPECT_EQ(CurrentFileSystem().OverwriteAt(path, 0, "ab"), c.overwrite);
      const std::string overwritten = c.overwrite == FileChange::Made ? "ab23456789" : "0123456789";
      EXPECT_EQ(Content(path), overwritten);

      PieceSource source({"new content"});
      EXPECT_EQ(CurrentFileSystem().ReplaceWithAt(path, source.Get()), c.replace);
      if (c.replace == FileChange::InUse) {
        EXPECT_EQ(source.Calls(), 0u) << "content was asked for before the file was found held";
        EXPECT_EQ(Content(path), overwritten);
      } else {
        EXPECT_EQ(Content(path), "new content");
        EXPECT_EQ(player.Read(), overwritten);
      }
    }
    EXPECT_EQ(Leftovers(folder.Native()), std::vector<std::wstring>());
  }
}

// An old copy that an earlier replacement left beside the file gives way.
TEST(UserFiles, ReplaceTakesThePlaceOfAnOldCopyLeftBehind) {
  TestFolder folder;
  const std::wstring path = Wide(folder, "song.mp3");
  Make(path, "old content");
  Make(path + L".rbtk-old", "older content");
  PieceSource source({"new content"});
  EXPECT_EQ(CurrentFileSystem().ReplaceWithAt(path, source.Get()), FileChange::Made);
  EXPECT_EQ(Content(path), "new content");
  EXPECT_EQ(Leftovers(folder.Native()), std::vector<std::wstring>());
}

}  // namespace
}  // namespace rbtk
