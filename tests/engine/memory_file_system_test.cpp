// The in-memory file system against the real one: the same operations on
// both, with the same answers and the same files at the end; and each way an
// operation can be made to fail.
#include "memory_file_system.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/posix_text.h"
#include "test_folder.h"

namespace rbtk::testing {
namespace {

namespace fs = std::filesystem;

struct Step {
  Operation operation;
  std::string path;   // below the test's folder
  // The same field serves three operations; the others ignore it and leave it empty in kSteps.
  std::string bytes;  // Replace's, Overwrite's (at offset 1) and ReplaceWith's content
};

// Paths in letter cases of their own, "." and "..", trailing "\", double-byte
// names whose second byte is "\" or an ASCII letter, broken Shift-JIS, names
// at and over the length limit (the temporary file's name included).
const std::vector<Step> kSteps = {
    {Operation::MakeFolder, "Out", ""},
    {Operation::MakeFolder, "out", ""},
    {Operation::Replace, "OUT\\a.txt", "one"},
    {Operation::Replace, "out\\A.TXT", "two"},
    {Operation::Read, "Out\\a.TXT", ""},
    {Operation::Open, "out\\a.txt", ""},
    {Operation::Open, "out\\none.txt", ""},
    {Operation::Overwrite, "out\\a.txt", "W"},
    {Operation::Overwrite, "out\\none.txt", "W"},
    {Operation::Open, "out\\a.txt", ""},
    {Operation::ReplaceWith, "out\\a.txt", "whole"},
    {Operation::ReplaceWith, "out\\none.txt", "whole"},
    {Operation::Open, "out\\a.txt", ""},
    {Operation::Kind, "out", ""},
    {Operation::Kind, "oUt\\A.txt", ""},
    {Operation::Kind, "out\\a.txt\\", ""},
    {Operation::Kind, "out\\a.txt\\.", ""},
    {Operation::Kind, "nothing", ""},
    {Operation::ReadIfPresent, "out\\none.txt", ""},
    {Operation::ReadIfPresent, "out\\a.txt", ""},
    {Operation::ReadIfPresent, "out", ""},
    {Operation::ReadIfPresent, "none\\none.txt", ""},
    {Operation::Read, "out", ""},
    {Operation::Read, "out\\none.txt", ""},
    {Operation::Replace, "out\\", "x"},
    {Operation::Replace, "out", "x"},
    {Operation::Replace, "out\\.", "x"},
    {Operation::Replace, "missing\\x.txt", "x"},
    {Operation::MakeFolder, "missing\\sub", ""},
    {Operation::MakeFolder, "out\\sub\\", ""},
    {Operation::MakeFolder, "out\\sub\\..", ""},
    {Operation::MakeFolder, "out\\a.txt\\sub", ""},
    {Operation::Replace, "out\\.\\SUB\\..\\\\b.txt", "three"},
    {Operation::Replace, "out\\\x95\x5C.txt", "front"},
    {Operation::Read, "OUT\\\x95\x5C.TXT", ""},
    {Operation::Replace, "out\\\x83\x41.txt", "a"},
    {Operation::Kind, "out\\\x83\x61.txt", ""},
    {Operation::Kind, "out\\\x83", ""},
    {Operation::ReadIfPresent, "out\\\x83", ""},
    {Operation::Replace, "out\\\x83", "x"},
    {Operation::Replace, "out\\" + std::string(256, 'n'), "x"},
    {Operation::Replace, "out\\" + std::string(244, 'n'), "x"},
    {Operation::Replace, "out\\" + std::string(243, 'n'), "fits"},
    {Operation::Replace, "out\\" + std::string(243, 'N'), "fits again"},
    {Operation::Replace, "out\\" + std::string(84, '\x88') + std::string(84, '\x9F'), "x"},
    {Operation::MakeFolder, "out\\" + std::string(255, 'f'), ""},
    {Operation::MakeFolder, "out\\" + std::string(256, 'f'), ""},
    {Operation::Replace, "out\\empty.txt", ""},
    {Operation::Stamp, "out\\empty.txt", ""},
    {Operation::Stamp, "OUT\\A.TXT", ""},
    {Operation::Stamp, "out", ""},
    {Operation::Stamp, "out\\missing.txt", ""},
    {Operation::Remove, "OUT\\EMPTY.txt", ""},
    {Operation::Remove, "out\\empty.txt", ""},
    {Operation::Remove, "out", ""},
};

// Runs one step and turns its outcome into text, so that a single EXPECT_EQ can compare any
// operation on the two file systems. `base` differs between them, so no answer may contain the
// path.
std::string Answer(FileSystem& files, const std::string& base, const Step& step) {
  std::string path = base + step.path;
  std::string bytes;
  // What a failed read leaves in `bytes` is not part of the contract.
  auto read = [&bytes](bool done) { return done ? "read " + bytes : std::string("failed"); };
  switch (step.operation) {
    case Operation::Kind: return std::to_string(static_cast<int>(files.Kind(path)));
    case Operation::Read: return read(files.Read(path, bytes));
    case Operation::ReadIfPresent: return read(files.ReadIfPresent(path, bytes));
    case Operation::Replace: return std::to_string(files.Replace(path, step.bytes, Persistence::Forced));
    case Operation::MakeFolder: return std::to_string(files.MakeFolder(path));
    // A name that cannot be converted and a removal that fails both answer "0"; the && keeps
    // RemoveAt from being called with a path that was not filled in.
    case Operation::Remove: {
      NativePath native;
      return std::to_string(files.NativePathOf(path, native) && files.RemoveAt(native));
    }
    case Operation::Open: {
      NativePath native;
      const std::unique_ptr<FileReader> reader = files.NativePathOf(path, native) ? files.OpenAt(native) : nullptr;
      if (!reader) return "none";
      // The buffer takes the size the reader reports and is then cut to the count ReadAt returns,
      // so a reader that delivers less than its size shows up as a different answer.
      bytes.resize(static_cast<std::size_t>(reader->Size()));
      bytes.resize(reader->ReadAt(0, bytes.data(), bytes.size()));
      return read(true);
    }
    // -1 stands for a name that could not be converted, apart from the results of OverwriteAt
    // itself. The content is checked by the Open step that follows in kSteps: "W" at offset 1
    // makes "tWo" of "two".
    case Operation::Overwrite: {
      NativePath native;
      return std::to_string(files.NativePathOf(path, native) ? static_cast<int>(files.OverwriteAt(native, 1, step.bytes))
                                                             : -1);
    }
    case Operation::ReplaceWith: {
      NativePath native;
      bool given = false;
      // The first call hands over the whole content, each later one an empty piece; both return
      // true, so the source itself does not fail here.
      auto source = [&](std::string& piece) {
        piece = given ? std::string() : step.bytes;
        given = true;
        return true;
      };
      return std::to_string(files.NativePathOf(path, native) ? static_cast<int>(files.ReplaceWithAt(native, source))
                                                             : -1);
    }
    // Only the size is compared, not the rest of the stamp: "size 0" for an empty file.
    case Operation::Stamp: {
      NativePath native;
      FileStamp stamp;
      return files.NativePathOf(path, native) && files.StampAt(native, stamp) ? "size " + std::to_string(stamp.size)
                                                                              : std::string("none");
    }
  }
  // Reached only by an operation without a case above. Both file systems would then answer with
  // the same empty string and the comparison would pass without calling either, so a new kind of
  // step needs its case here.
  return {};
}

// Reads in binary, so the bytes come back untranslated. A file that cannot be opened gives an
// empty string, the same as an empty file.
std::string ReadNative(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// Files and folders below `native` as MemoryFileSystem lists them.
void ListNative(const fs::path& native, const std::string& prefix, std::map<std::string, std::string>& files,
                std::vector<std::string>& folders) {
  // The iterator promises no order: the map sorts the files by itself, while the folders are left
  // for the caller to sort.
  for (const auto& entry : fs::directory_iterator(native)) {
    std::string name;
    // The keys must be in the double-byte encoding the steps use, or names such as "\x95\x5C.txt"
    // would not match those MemoryFileSystem lists. A name that fails to convert fails the test
    // but does not end the listing.
    EXPECT_TRUE(Recode("CP932", "UTF-8", entry.path().filename().string(), name));
    if (entry.is_directory()) {
      // A folder is listed with a trailing "\", which also makes it the prefix of what lies below
      // it.
      folders.push_back(prefix + name + "\\");
      ListNative(entry.path(), prefix + name + "\\", files, folders);
    } else {
      files[prefix + name] = ReadNative(entry.path());
    }
  }
}

TEST(MemoryFileSystem, AnswersAsThePosixOne) {
  TestFolder folder;
  MemoryFileSystem memory;
  // The steps run in order on both sides and build on each other: Overwrite needs the file the
  // Replace steps left, and the second removal of empty.txt needs the first. Moving a step changes
  // what later ones test.
  for (const Step& step : kSteps) {
    SCOPED_TRACE(step.path);
    // The memory file system starts empty and needs no base; the real one is kept below the test's
    // own folder.
    EXPECT_EQ(Answer(memory, "", step), Answer(NativeFileSystem(), folder.Path() + "\\", step));
  }
  std::map<std::string, std::string> files;
  std::vector<std::string> folders;
  ListNative(folder.Native(), "", files, folders);
  std::sort(folders.begin(), folders.end());
  std::vector<std::string> memoryFolders = memory.Folders();
  std::sort(memoryFolders.begin(), memoryFolders.end());
  EXPECT_EQ(memory.Files(), files);
  EXPECT_EQ(memoryFolders, folders);
  // One log entry for each step, although some steps make several calls: converting a name and
  // reading through an opened reader add none. The numbers given to FailOperation rely on this
  // count.
  EXPECT_EQ(memory.log().size(), kSteps.size());
}

// A new file forced where nothing has the name; a name taken stays as it was.
TEST(MemoryFileSystem, CreatesAForcedFileAsThePosixOne) {
  TestFolder folder;
  MemoryFileSystem memory;
  // The cast gives both elements the type FileSystem*, without which the braced list has no common
  // type to loop over.
  for (FileSystem* files : {static_cast<FileSystem*>(&memory), &NativeFileSystem()}) {
    const std::string base = files == &memory ? "" : folder.Path() + "\\";
    NativePath record;
    ASSERT_TRUE(files->NativePathOf(base + "song.flac.rbtk-undo", record));
    EXPECT_TRUE(files->CreateForcedAt(record, "kept"));
    EXPECT_FALSE(files->CreateForcedAt(record, "again"));
    NativePath missing;
    // The name converts although its folder does not exist; only the creation fails.
    ASSERT_TRUE(files->NativePathOf(base + "none\\song.flac.rbtk-undo", missing));
    EXPECT_FALSE(files->CreateForcedAt(missing, "kept"));
    std::string bytes;
    EXPECT_TRUE(files->ReadIfPresentAt(record, bytes));
    EXPECT_EQ(bytes, "kept");
  }
  // Neither refused creation left a trace, neither new content nor a file below "none".
  EXPECT_EQ(memory.Files(), (std::map<std::string, std::string>{{"song.flac.rbtk-undo", "kept"}}));
}

TEST(MemoryFileSystem, ReadOnlyFilesAndFolders) {
  MemoryFileSystem memory;
  // Write sets the scene: it makes the missing folder "ro" as well, and it does not count as an
  // operation for the log or for FailOperation.
  ASSERT_TRUE(memory.Write("ro\\old.txt", "old"));
  ASSERT_TRUE(memory.SetReadOnly("ro\\old.txt", true));
  // The name is given in other letter cases, so the read-only mark has to be found regardless of
  // case.
  EXPECT_FALSE(memory.Replace("ro\\OLD.txt", "new", Persistence::Written));
  EXPECT_FALSE(memory.Write("ro\\old.txt", "new"));
  std::string bytes;
  EXPECT_TRUE(memory.Read("ro\\old.txt", bytes));
  EXPECT_EQ(bytes, "old");

  // A folder that refuses new files: an existing writable one is rewritten
  // in place.
  ASSERT_TRUE(memory.SetReadOnly("ro\\old.txt", false));
  ASSERT_TRUE(memory.SetReadOnly("ro", true));
  EXPECT_TRUE(memory.Replace("ro\\old.txt", "in place", Persistence::Forced));
  EXPECT_FALSE(memory.Replace("ro\\new.txt", "new", Persistence::Written));
  EXPECT_FALSE(memory.MakeFolder("ro\\sub"));
  // The file keeps the name it was first written under, and the refused calls left nothing behind.
  EXPECT_EQ(memory.Files(), (std::map<std::string, std::string>{{"ro\\old.txt", "in place"}}));
}

// One fault that strikes Replace, the state it meets and what must be left afterwards.
struct FaultCase {
  Fault fault;
  Persistence persistence;
  // Whether the file held "old" before; if not, only its folder exists.
  bool existed;
  bool result;
  const char* content;  // after the operation; null: absent
};

TEST(MemoryFileSystem, ReplaceFailsInEachWayTheRealOneCan) {
  // Without a temporary file, an existing file is rewritten in place and a missing one cannot be
  // made. A cut or unsaved temporary file leaves "old". FolderNotForced comes after the rename, so
  // Replace reports failure with "new" already there; under Persistence::Written that fault has no
  // effect. Unreadable does not concern Replace.
  const FaultCase kCases[] = {
      {Fault::TemporaryRefused, Persistence::Written, true, true, "new"},
      {Fault::TemporaryRefused, Persistence::Written, false, false, nullptr},
      {Fault::TemporaryCut, Persistence::Written, true, false, "old"},
      {Fault::TemporaryUnsaved, Persistence::Forced, true, false, "old"},
      {Fault::RenameRefused, Persistence::Written, false, false, nullptr},
      {Fault::FolderNotForced, Persistence::Forced, true, false, "new"},
      {Fault::FolderNotForced, Persistence::Written, true, true, "new"},
      {Fault::Unreadable, Persistence::Written, true, true, "new"},
  };
  for (const FaultCase& test : kCases) {
    SCOPED_TRACE(static_cast<int>(test.fault));
    MemoryFileSystem memory;
    // Makes the folder "f" for the cases without an earlier file, and gives a neighbour that must
    // survive each fault.
    ASSERT_TRUE(memory.Write("f\\other.txt", "other"));
    if (test.existed) {
      ASSERT_TRUE(memory.Write("f\\file.txt", "old"));
    }
    // The fault is set for the second operation: Kind below is the first and must still answer
    // properly, Replace is the second.
    memory.FailOperation(2, test.fault);
    EXPECT_EQ(memory.Kind("f"), PathKind::Folder);
    EXPECT_EQ(memory.Replace("f\\file.txt", "new", test.persistence), test.result);
    // The whole content is compared, so a temporary file left behind by a failed Replace would be
    // noticed too.
    std::map<std::string, std::string> expected = {{"f\\other.txt", "other"}};
    if (test.content) expected["f\\file.txt"] = test.content;
    EXPECT_EQ(memory.Files(), expected);
  }
}

TEST(MemoryFileSystem, OtherOperationsFail) {
  MemoryFileSystem memory;
  ASSERT_TRUE(memory.Write("f\\file.txt", "old"));
  std::string bytes;
  // Counting starts anew with each call of FailOperation, so 1 means the very next operation each
  // time, however many came before.
  memory.FailOperation(1, Fault::Unreadable);
  EXPECT_FALSE(memory.Read("f\\file.txt", bytes));
  memory.FailOperation(1, Fault::Unreadable);
  EXPECT_FALSE(memory.ReadIfPresent("f\\file.txt", bytes));
  // Nothing there to read: as the real one, it cannot tell.
  memory.FailOperation(1, Fault::Unreadable);
  EXPECT_TRUE(memory.ReadIfPresent("f\\none.txt", bytes));
  memory.FailOperation(1, Fault::FolderRefused);
  EXPECT_FALSE(memory.MakeFolder("f\\sub"));
  // A fault strikes once: the same call succeeds when repeated, which also shows that the refused
  // one left no folder.
  EXPECT_TRUE(memory.MakeFolder("f\\sub"));
  // One Read, two ReadIfPresent and two MakeFolder: failed operations are logged as well, while
  // Write and FailOperation are not.
  EXPECT_EQ(memory.log().size(), 5u);
}

// As the fuzz targets use it: operations counted, and failed by their number,
// without a log; everything but one folder removed between inputs.
TEST(MemoryFileSystem, CountsWithoutALogAndClearsAllButOne) {
  MemoryFileSystem memory(OperationLog::None);
  ASSERT_TRUE(memory.Write("kept\\sub\\file.txt", "old"));
  ASSERT_TRUE(memory.Write("kept.txt", "x"));
  ASSERT_TRUE(memory.Write("other\\file.txt", "x"));
  // Kind is operation 1 and Replace operation 2, so the fault meets Replace only if operations are
  // counted with the log switched off.
  memory.FailOperation(2, Fault::RenameRefused);
  EXPECT_EQ(memory.Kind("kept"), PathKind::Folder);
  EXPECT_FALSE(memory.Replace("kept\\sub\\file.txt", "new", Persistence::Written));
  EXPECT_TRUE(memory.log().empty());

  // "kept.txt" begins with the same letters but is not below the folder "kept", so it must go,
  // along with "other" and its file.
  memory.Clear("kept");
  // Still "old", because the refused rename kept "new" from taking its place.
  EXPECT_EQ(memory.Files(), (std::map<std::string, std::string>{{"kept\\sub\\file.txt", "old"}}));
  EXPECT_EQ(memory.Folders(), (std::vector<std::string>{"kept\\", "kept\\sub\\"}));
  // Without an argument nothing is spared, not even the folder kept before.
  memory.Clear();
  EXPECT_TRUE(memory.Files().empty());
  EXPECT_TRUE(memory.Folders().empty());
}

}  // namespace
}  // namespace rbtk::testing
