// The update checker's entries against Wine's real registry: written only
// below the update checker's own key, the maker's values once, and removed
// again with the option off, by the calls themselves and by the main window.
#include <windows.h>

#include "main_window_ids.h"
#include "platform/windows_text.h"
#include "product_info.h"
#include "registry_key.h"
#include "ui_harness.h"
#include "upcheck_entry.h"

namespace rbtk::test {
namespace {

const std::string kUpcheck = "Software\\Upcheck";
const std::string kMaker = kUpcheck + "\\rbtk@example.com";
const std::string kProgramEntry = kMaker + "\\rbtk.exe";
const std::string kDataFileEntry = kMaker + "\\rbtk.dat";

std::string RunningExecutable() {
  wchar_t path[MAX_PATH] = {};
  GetModuleFileNameW(nullptr, path, MAX_PATH);
  return FromWide(path);
}

// The main window's fixture, for the registry it clears and the start and
// close it offers.
class UpcheckEntry : public ProgramTest {
 protected:
  // The key is left empty, since its presence alone makes the calls write. A failed assertion here
  // leaves only this helper, not the test that called it.
  void InstallUpdateChecker() {
    ASSERT_TRUE(RegistryKey().Open(kUpcheck, RegistryKey::Access::Create));
  }
};

TEST_F(UpcheckEntry, NothingIsWrittenWithoutTheUpdateCheckersKey) {
  // The fixture has deleted the key, so the checker counts as not installed. The call still
  // returns true: having nowhere to write is not reported as a failure.
  EXPECT_TRUE(UpdateUpcheckEntry(true, "rbtk.exe", "るびてか実行ファイル", 10006073));
  UpdateDataFileEntry(true, 5);
  EXPECT_FALSE(RegistryKey::KeyExists(kUpcheck));
}

TEST_F(UpcheckEntry, TheFirstRegistrationWritesTheMakerAndLaterOnesTheEntryOnly) {
  InstallUpdateChecker();
  UpdateDataFileEntry(true, 5);

  RegistryKey maker;
  ASSERT_TRUE(maker.Open(kMaker, RegistryKey::Access::ReadWrite));
  EXPECT_EQ(maker.ReadText("Author"), kMakerName);
  EXPECT_EQ(maker.ReadText("DisplayHost"), "http://www.example.com/");
  EXPECT_EQ(maker.ReadText("InfoURL"), "http://www.example.com/tarnik/zode/update.inf");
  RegistryKey entry;
  ASSERT_TRUE(entry.Open(kDataFileEntry, RegistryKey::Access::ReadOnly));
  EXPECT_EQ(entry.ReadText("DistinctName"), "るびてかデータファイル");
  EXPECT_EQ(entry.ReadText("DisplayName"), "るびてかデータファイル");
  EXPECT_EQ(entry.ReadInteger("Build"), 5);
  EXPECT_EQ(entry.ReadText("FilePath"), RunningExecutable()) << "the executable, not the data file";

  // A changed value shows whether the second call writes the maker's values again; one that did
  // would put kMakerName back.
  maker.WriteText("Author", "someone else");
  // Going down from 5 to 3 shows that the number is replaced, not kept at its highest.
  UpdateDataFileEntry(true, 3);
  EXPECT_EQ(maker.ReadText("Author"), "someone else") << "an existing maker key keeps its values";
  EXPECT_EQ(entry.ReadInteger("Build"), 3) << "the data file processed last wins";
}

TEST_F(UpcheckEntry, TheFiveArgumentFormKeepsBothNames) {
  InstallUpdateChecker();
  // Different names show that neither is copied into the other, as the data file's entry has the
  // same text in both, and -2 shows that the sign survives the registry.
  UpdateUpcheckEntry(true, "other.exe", "distinct", "display", -2);
  RegistryKey entry;
  ASSERT_TRUE(entry.Open(kMaker + "\\other.exe", RegistryKey::Access::ReadOnly));
  EXPECT_EQ(entry.ReadText("DistinctName"), "distinct");
  EXPECT_EQ(entry.ReadText("DisplayName"), "display");
  EXPECT_EQ(entry.ReadInteger("Build"), -2);
}

// Removal deletes the entry, and the maker's key once no entry is left.
TEST_F(UpcheckEntry, RemovalTakesTheMakerOnlyWithItsLastEntry) {
  InstallUpdateChecker();
  UpdateProgramEntry(true);
  UpdateDataFileEntry(true, 5);

  // The program's entry still stands at this point, so the maker's key must survive. Only the next
  // removal, which takes the last entry, may delete it.
  UpdateDataFileEntry(false, 5);
  EXPECT_FALSE(RegistryKey::KeyExists(kDataFileEntry));
  EXPECT_TRUE(RegistryKey::KeyExists(kProgramEntry));

  UpdateProgramEntry(false);
  EXPECT_FALSE(RegistryKey::KeyExists(kMaker));
  EXPECT_TRUE(RegistryKey::KeyExists(kUpcheck)) << "the update checker's own key stays";

  UpdateProgramEntry(false);  // nothing left to remove
  EXPECT_TRUE(RegistryKey::KeyExists(kUpcheck));
}

TEST_F(UpcheckEntry, TheMainWindowRegistersAtStartAndRemovesAtCloseWithTheOptionOff) {
  InstallUpdateChecker();
  // The windows made by the fixture started on an empty registry, so the flags are written now and
  // read at the next start. StartAgain skips FormClose, so the old windows do not save their own
  // settings over these.
  RegistryKey settings;
  ASSERT_TRUE(settings.Open("software\\Quenwood\\rbtk", RegistryKey::Access::Create));
  settings.WriteFlag("SaveRegistry", true);
  settings.WriteFlag("Upcheck", true);
  settings.Close();
  StartAgain();

  RegistryKey entry;
  ASSERT_TRUE(entry.Open(kProgramEntry, RegistryKey::Access::ReadOnly));
  EXPECT_EQ(entry.ReadText("DistinctName"), "るびてか実行ファイル");
  EXPECT_EQ(entry.ReadInteger("Build"), 10006073);
  entry.Close();

  // This second entry keeps the maker's key in use when the program's own is removed. The option
  // was loaded as on, so one click turns it off, and closing then removes the program's entry. As
  // the checks follow a restart, they also show that the new start did not register it again.
  UpdateDataFileEntry(true, 7);
  Click(IDC_FUseUpcheck);
  CloseAndStartAgain();
  EXPECT_FALSE(RegistryKey::KeyExists(kProgramEntry));
  EXPECT_TRUE(RegistryKey::KeyExists(kDataFileEntry)) << "and with it the maker's key";
}

}  // namespace
}  // namespace rbtk::test
