// The contract of PendingTrack, held by every writer that keeps one: each
// runs the same tests over real files.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine_error.h"
#include "example_disc.h"
#include "file_system.h"
#include "lrc_writer.h"
#include "test_folder.h"
#include "winamp_writer.h"

namespace rbtk {
namespace {

namespace fs = std::filesystem;

using testing::ExampleDisc;
using testing::ExampleOptions;

// Per writer: its options over an output folder, and the file of track
// `number` of the example disc under them.
struct WinampFiles {
  using Writer = WinampWriter;
  static WinampOptions Options(const std::string& folder) {
    WinampOptions options;
    options.outputFolder = folder;
    return options;
  }
  static std::string FileOf(const std::string& number) { return "AB01_" + number + ".txt"; }
};

struct LRCFiles {
  using Writer = LRCWriter;
  static LRCOptions Options(const std::string& folder) {
    LRCOptions options;
    options.outputFolder = folder;
    options.nameTemplate = "{disc}_{track}";
    return options;
  }
  static std::string FileOf(const std::string& number) { return "AB01_" + number + ".lrc"; }
};

template <typename Files>
class PendingTrackWriterTest : public ::testing::Test {
 protected:
  using Writer = typename Files::Writer;

  // A writer over the test's folder, its disc begun.
  std::unique_ptr<Writer> BegunWriter() {
    auto writer = std::make_unique<Writer>(Files::Options(folder.Path()));
    EXPECT_TRUE(writer->BeginDisc(ExampleDisc(), ExampleOptions()));
    return writer;
  }
  static void BeginTrack(Writer& writer, const std::string& number) {
    writer.BeginTrack(ExampleDisc(), {number, "Song " + number, "", ""}, ExampleOptions());
  }
  static std::string FileOf(const std::string& number) { return Files::FileOf(number); }
  bool Exists(const std::string& number) const { return FileExists(folder / FileOf(number)); }
  // Whether the file of track `number` holds `words`.
  bool Holds(const std::string& number, const std::string& words) const {
    return folder.Read(FileOf(number)).find(words) != std::string::npos;
  }
  // A folder where the file of track `number` would go, so that it cannot be
  // written.
  void Block(const std::string& number) const { fs::create_directory(folder.Native(FileOf(number))); }
  void Unblock(const std::string& number) const { fs::remove(folder.Native(FileOf(number))); }

  testing::TestFolder folder;
};

using PendingTrackWriters = ::testing::Types<WinampFiles, LRCFiles>;
TYPED_TEST_SUITE(PendingTrackWriterTest, PendingTrackWriters);

TYPED_TEST(PendingTrackWriterTest, ATrackWithoutCuesWritesNoFile) {
  this->folder.Write(this->FileOf("01"), "kept");
  auto writer = this->BegunWriter();
  this->BeginTrack(*writer, "01");
  this->BeginTrack(*writer, "02");
  this->BeginTrack(*writer, "03");
  writer->AddCue({"100", "200", "words"});
  writer->Finish();
  EXPECT_EQ(this->folder.Read(this->FileOf("01")), "kept");
  EXPECT_FALSE(this->Exists("02"));
  EXPECT_TRUE(this->Holds("03", "words"));
  EXPECT_EQ(writer->FilesWritten(), 1u);
}

// Written whole, once: not while its cues arrive, nor again after Finish.
TYPED_TEST(PendingTrackWriterTest, APendingTrackIsWrittenWhenTheNextBeginsAndAtFinish) {
  auto writer = this->BegunWriter();
  this->BeginTrack(*writer, "01");
  writer->AddCue({"100", "200", "first words"});
  writer->AddCue({"300", "400", "second words"});
  EXPECT_FALSE(this->Exists("01"));
  this->BeginTrack(*writer, "02");
  EXPECT_TRUE(this->Holds("01", "first words"));
  EXPECT_TRUE(this->Holds("01", "second words"));
  writer->AddCue({"500", "600", "third words"});
  EXPECT_FALSE(this->Exists("02"));
  writer->Finish();
  EXPECT_TRUE(this->Holds("02", "third words"));
  EXPECT_FALSE(this->Holds("02", "second words"));
  EXPECT_EQ(writer->FilesWritten(), 2u);

  this->folder.Write(this->FileOf("02"), "changed since");
  writer.reset();
  EXPECT_EQ(this->folder.Read(this->FileOf("02")), "changed since");
}

TYPED_TEST(PendingTrackWriterTest, ATrackThatCouldNotBeWrittenStaysPending) {
  this->Block("01");
  auto writer = this->BegunWriter();
  this->BeginTrack(*writer, "01");
  writer->AddCue({"100", "200", "kept words"});
  EXPECT_THROW(writer->Finish(), EngineError);
  EXPECT_THROW(this->BeginTrack(*writer, "02"), EngineError);
  this->Unblock("01");
  writer->Finish();
  EXPECT_TRUE(this->Holds("01", "kept words"));
  EXPECT_FALSE(this->Exists("02"));
  EXPECT_EQ(writer->FilesWritten(), 1u);
}

// The tidy end of a run that a failure raised elsewhere ended before Finish:
// the writer goes, and writes its pending track as it goes, as far as it can.
TYPED_TEST(PendingTrackWriterTest, AWriterDestroyedWithoutFinishWritesItsPendingTrack) {
  auto writer = this->BegunWriter();
  this->BeginTrack(*writer, "01");
  writer->AddCue({"100", "200", "last words"});
  writer.reset();
  EXPECT_TRUE(this->Holds("01", "last words"));

  this->Block("02");
  writer = this->BegunWriter();
  this->BeginTrack(*writer, "02");
  writer->AddCue({"100", "200", "lost words"});
  writer.reset();  // the failure to write stays inside
  EXPECT_TRUE(fs::is_directory(this->folder.Native(this->FileOf("02"))));
}

}  // namespace
}  // namespace rbtk
