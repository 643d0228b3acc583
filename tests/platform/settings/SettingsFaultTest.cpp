#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <functional>
#include <random>

#include "FaultVfs.h"
#include "SettingsTestSupport.h"
#include "platform/log/Log.h"
#include "platform/settings/SettingsFiles.h"
#include "platform/settings/SqliteSettingsStore.h"

namespace sa {
namespace {

// Replaces the first `from` in the file's bytes with `to` (same length).
void ReplaceBytes(const std::string& path, const std::string& from, const std::string& to) {
  std::string bytes = test::ReadBytes(path);
  const std::size_t at = bytes.find(from);
  ASSERT_NE(at, std::string::npos) << from;
  bytes.replace(at, from.size(), to);
  test::WriteBytes(path, bytes);
}

class SettingsFaultTest : public ::testing::Test {
 protected:
  void SetUp() override { log::SetEcho(false); }
  void TearDown() override { log::SetEcho(true); }

  std::unique_ptr<SqliteSettingsStore> Recover() {
    return SqliteSettingsStore::OpenWithRecovery(path, test::FixedClockDef());
  }

  // The backup holds Level 4 and Money 100; the file itself Level 6 and Money 999.
  void MakeStoreWithBackup() {
    {
      auto store = Recover();
      ASSERT_FALSE(store->IsInMemory());
      store->SetInt("Level", 4);
      store->SetInt("Money", 100);
      store->SetString("Name", "ann");
      ASSERT_TRUE(store->Save());
    }
    {
      auto store = Recover();  // the clean start backs up Level 4
      store->SetInt("Level", 6);
      store->SetInt("Money", 999);
      ASSERT_TRUE(store->Save());
    }
    capture.Clear();
  }

  test::TempDir dir;
  std::string path = dir.File("settings.sqlite3");
  log::Capture capture;
};

// A fault of the machine, not of the file: the file stays where it is, and once the fault is
// gone the next start reads the newest progress, never the older backup.
TEST_F(SettingsFaultTest, TransientFaultsNeverMoveAGoodStoreAside) {
  struct Case {
    const char* name;
    int readFault;
    int writeFault;
  };
  const Case cases[] = {
      {"disk full", 0, SQLITE_FULL},
      {"I/O error on write", 0, SQLITE_IOERR_WRITE},
      {"I/O error on read", SQLITE_IOERR_READ, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::TempDir caseDir;
    path = caseDir.File("settings.sqlite3");
    ASSERT_NO_FATAL_FAILURE(MakeStoreWithBackup());
    {
      test::FaultVfs faults;
      faults.failReads = c.readFault;
      faults.failWrites = c.writeFault;
      auto store = Recover();
      EXPECT_FALSE(test::FileExists(test::FixedDamagedPath(path)));
      // One line: the store is kept in memory, or opened with a backup that could not be written.
      EXPECT_EQ(capture.Lines().size(), 1u);
      store->SetInt("Level", 1);
      EXPECT_FALSE(store->IsInMemory() ? false : static_cast<bool>(store->Save()));
    }
    capture.Clear();
    auto store = Recover();
    ASSERT_FALSE(store->IsInMemory());
    EXPECT_EQ(store->GetInt("Level"), 6);
    EXPECT_EQ(store->GetInt("Money"), 999);
    EXPECT_TRUE(capture.Lines().empty()) << capture.Lines()[0];
  }
}

// Damage the file itself: each is found, moved aside and the backup restored, never read as
// progress.
TEST_F(SettingsFaultTest, DamageToTheSchemaOrTheValuesIsFoundAndTheBackupRestored) {
  struct Case {
    const char* name;
    std::function<void(const std::string&)> damage;
    std::string reason;
  };
  const Case cases[] = {
      {"a changed byte in a column's name",
       [](const std::string& file) { ReplaceBytes(file, "int_value INTEGER", "int_valuf INTEGER"); },
       "the database is damaged (the schema is not ours)"},
      {"a changed byte in CREATE TABLE",
       [](const std::string& file) { ReplaceBytes(file, "CREATE TABLE settings", "CREATE TABLF settings"); },
       "the database is damaged"},
      {"a value changed behind the check",
       [](const std::string& file) {
         test::RunSql(file, "UPDATE settings SET int_value = 998 WHERE key = 'Money'");
       },
       "the database is damaged (the values fail their check)"},
      {"the check removed",
       [](const std::string& file) {
         test::RunSql(file, "DELETE FROM settings WHERE kind = 3 AND key <> 'Name'");
       },
       "the database is damaged (the check of the values is missing)"},
      {"money past an int",
       [](const std::string& file) {
         test::RunSql(file, "UPDATE settings SET int_value = 9223372036854775807 WHERE key = 'Money'");
       },
       "the database is damaged (the value of \"Money\" is out of range)"},
      {"a level stored as text",
       [](const std::string& file) {
         test::RunSql(file, "UPDATE settings SET int_value = 'six' WHERE key = 'Level'");
       },
       "the database is damaged (the value of \"Level\" is not an integer)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::TempDir caseDir;
    path = caseDir.File("settings.sqlite3");
    ASSERT_NO_FATAL_FAILURE(MakeStoreWithBackup());
    c.damage(path);
    auto store = Recover();
    ASSERT_FALSE(store->IsInMemory());
    EXPECT_EQ(store->GetInt("Level"), 4);
    EXPECT_EQ(store->GetInt("Money"), 100);
    ASSERT_EQ(capture.Lines().size(), 1u);
    EXPECT_NE(capture.Lines()[0].find(c.reason), std::string::npos) << capture.Lines()[0];
    EXPECT_NE(capture.Lines()[0].find("restored the backup"), std::string::npos) << capture.Lines()[0];
    EXPECT_TRUE(test::FileExists(test::FixedDamagedPath(path)));
  }
}

// One flipped bit anywhere in the file: the store reads exactly what was saved or finds damage and
// restores the backup, never a changed level or money.
TEST_F(SettingsFaultTest, AFlippedBitIsNeverReadAsProgress) {
  ASSERT_NO_FATAL_FAILURE(MakeStoreWithBackup());
  const std::string good = test::ReadBytes(path);
  const std::string goodBackup = test::ReadBytes(SqliteSettingsStore::BackupPathFor(path));
  std::mt19937 random(22);
  for (int flip = 0; flip < 300; ++flip) {
    test::TempDir caseDir;
    path = caseDir.File("settings.sqlite3");
    std::string bytes = good;
    const std::size_t at = random() % bytes.size();
    bytes[at] = static_cast<char>(bytes[at] ^ (1 << (random() % 8)));
    test::WriteBytes(path, bytes);
    test::WriteBytes(SqliteSettingsStore::BackupPathFor(path), goodBackup);
    auto store = Recover();
    const int level = store->GetInt("Level", -1);
    const int money = store->GetInt("Money", -1);
    const bool saved = level == 6 && money == 999 && store->GetString("Name") == "ann";
    const bool restored = level == 4 && money == 100 && store->GetString("Name") == "ann";
    const bool fresh = !store->HasKey("Level") && !store->HasKey("Money");
    EXPECT_TRUE(saved || restored || fresh) << "byte " << at << ": level " << level << ", money " << money;
    capture.Clear();
  }
}

TEST_F(SettingsFaultTest, ASecondInstancePlaysFromTheStoreWithoutWritingIt) {
  ASSERT_NO_FATAL_FAILURE(MakeStoreWithBackup());
  auto first = Recover();
  ASSERT_FALSE(first->IsInMemory());
  auto second = Recover();
  EXPECT_TRUE(second->IsInMemory());
  EXPECT_EQ(second->GetInt("Level"), 6);
  EXPECT_EQ(capture.Lines(), std::vector<std::string>{"settings: " + path +
                                                      ": another instance of the game is using this data "
                                                      "folder; playing from the stored progress, which will "
                                                      "not be saved this run"});
  second->SetInt("Level", 1);
  EXPECT_TRUE(second->Save());
  first->SetInt("Level", 7);
  ASSERT_TRUE(first->Save());
  first.reset();
  second.reset();
  auto reopened = Recover();
  EXPECT_FALSE(reopened->IsInMemory());
  EXPECT_EQ(reopened->GetInt("Level"), 7);
}

TEST_F(SettingsFaultTest, ASaveThatMeetsALockWaitsBrieflyAndKeepsItsChangesForTheNextSave) {
  ASSERT_NO_FATAL_FAILURE(MakeStoreWithBackup());
  auto store = Recover();
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  store->SetInt("Level", 7);
  EXPECT_FALSE(store->Save());
  ASSERT_EQ(sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(other);
  EXPECT_TRUE(store->Save());
  store.reset();
  EXPECT_EQ(Recover()->GetInt("Level"), 7);
}

TEST_F(SettingsFaultTest, TheBackupIsOnlyEverReplacedByAStoreThatPassedItsChecks) {
  ASSERT_NO_FATAL_FAILURE(MakeStoreWithBackup());
  const std::string backup = SqliteSettingsStore::BackupPathFor(path);
  // The store is lost and something sits at the restore temporary's name.
  settingsfile::RemoveWithCompanions(path);
  ASSERT_EQ(::mkdir((path + ".restore-new").c_str(), 0755), 0);
  {
    auto store = Recover();
    EXPECT_FALSE(store->IsInMemory());
    EXPECT_EQ(store->GetInt("Level"), 4);
  }
  // A backup that cannot be copied keeps the run in memory instead of starting a fresh store that
  // would replace it at the next clean start.
  settingsfile::RemoveWithCompanions(path);
  const std::string backupBytes = test::ReadBytes(backup);
  ASSERT_EQ(::mkdir(path.c_str(), 0755), 0);  // the copy cannot be renamed into place
  capture.Clear();
  {
    auto store = Recover();
    EXPECT_TRUE(store->IsInMemory());
  }
  ASSERT_EQ(::rmdir(path.c_str()), 0);
  EXPECT_TRUE(test::ReadBytes(backup) == backupBytes);
  auto store = Recover();
  EXPECT_EQ(store->GetInt("Level"), 4);
}

TEST_F(SettingsFaultTest, AStoreWhoseCreationWasCutShortIsReportedAsSuch) {
  test::RunSql(path, "PRAGMA journal_mode = WAL; CREATE TABLE t(x); DROP TABLE t;");
  auto store = Recover();
  EXPECT_FALSE(store->IsInMemory());
  ASSERT_EQ(capture.Lines().size(), 1u);
  EXPECT_NE(capture.Lines()[0].find("the file is an unfinished new store"), std::string::npos)
      << capture.Lines()[0];
}

// A read-only mount: the store is read and played from, with one line, and left as it is, so the
// next start where it can be written reads the same progress, not the older backup.
TEST_F(SettingsFaultTest, AStoreOnAReadOnlyMountIsPlayedFromWithOneLine) {
  ASSERT_NO_FATAL_FAILURE(MakeStoreWithBackup());
  {
    test::FaultVfs faults;
    faults.readOnly = true;
    auto store = Recover();
    EXPECT_TRUE(store->IsInMemory());
    EXPECT_EQ(store->GetInt("Level"), 6);
    EXPECT_EQ(store->GetInt("Money"), 999);
    ASSERT_EQ(capture.Lines().size(), 1u);
    EXPECT_NE(capture.Lines()[0].find("; playing from the stored progress, which will not be saved this run"),
              std::string::npos)
        << capture.Lines()[0];
  }
  EXPECT_FALSE(test::FileExists(test::FixedDamagedPath(path)));
  capture.Clear();
  auto store = Recover();
  EXPECT_FALSE(store->IsInMemory());
  EXPECT_EQ(store->GetInt("Level"), 6);
}

TEST_F(SettingsFaultTest, AStoreThatCannotBeWrittenIsPlayedFromWithOneLine) {
  if (::geteuid() == 0) GTEST_SKIP() << "permissions do not stop root";
  ASSERT_NO_FATAL_FAILURE(MakeStoreWithBackup());
  ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
  auto store = Recover();
  EXPECT_TRUE(store->IsInMemory());
  EXPECT_EQ(store->GetInt("Level"), 6);
  ASSERT_EQ(capture.Lines().size(), 1u);
  EXPECT_NE(capture.Lines()[0].find("which will not be saved this run"), std::string::npos);
  EXPECT_FALSE(test::FileExists(test::FixedDamagedPath(path)));
}

}  // namespace
}  // namespace sa
