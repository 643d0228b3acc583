/*
 * Runs SqliteSettingsStore::OpenWithRecovery against real files in temporary directories. Each
 * test prepares a store, spoils the file, its backup or the place they live in, recovers, then
 * checks the values, the log lines and the files left on disk. MakeStoreWithBackup leaves Money at
 * 100 in the backup and 999 in the file, so that one value shows which copy was used. The recovery
 * clock stands still, which makes the name of a moved file predictable. Log lines gather for the
 * whole test, so preparation has to clear them before the step under test.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <cstdio>
#include <functional>
#include <random>
#include <vector>

#include "SettingsTestSupport.h"
#include "platform/log/Log.h"
#include "platform/settings/SqliteSettingsStore.h"

namespace sa {
namespace {

// The seed is fixed, so two calls with the same size give the same bytes. Tests rely on this when
// they compare a moved file with a second call instead of a kept copy.
std::string RandomBytes(std::size_t size) {
  std::mt19937 random(7);
  std::string bytes(size, '\0');
  for (char& byte : bytes) byte = static_cast<char>(random() & 0xff);
  return bytes;
}

class SettingsRecoveryTest : public ::testing::Test {
 protected:
  void SetUp() override { log::SetEcho(false); }
  void TearDown() override { log::SetEcho(true); }

  // Returns a store even when the file cannot be used; that case shows as IsInMemory(), so tests
  // check it before they trust what is on disk.
  std::unique_ptr<SqliteSettingsStore> Recover(const std::string& file) {
    return SqliteSettingsStore::OpenWithRecovery(file, test::FixedClockDef());
  }

  // A store started cleanly once with Money = 100, so its backup holds that, and saved with
  // Money = 999 afterwards, so a restored backup is told from the file itself.
  void MakeStoreWithBackup(const std::string& file) {
    {
      // A plain Open, which writes no backup. The block closes this store before the next one
      // opens the same file.
      auto opened = SqliteSettingsStore::Open(file);
      // A fatal failure here leaves only this helper, so callers wrap the call in
      // ASSERT_NO_FATAL_FAILURE to stop the test as well.
      ASSERT_TRUE(opened) << opened.GetError().message;
      SqliteSettingsStore& store = *opened.Value();
      store.SetInt("Money", 100);
      store.SetString("PREF_LAST_ACCESS_DATE", "1/2/2024");
      // Enough pages that a file cut in half loses some of them.
      for (int i = 0; i < 200; ++i) store.SetString("Filler" + std::to_string(i), std::string(200, 'f'));
      ASSERT_TRUE(store.Save());
    }
    {
      // This clean start is what writes the backup, while Money is still 100. The save of 999
      // below reaches only the file.
      auto store = Recover(file);
      ASSERT_FALSE(store->IsInMemory());
      store->SetInt("Money", 999);
      ASSERT_TRUE(store->Save());
    }
    ASSERT_TRUE(test::FileExists(SqliteSettingsStore::BackupPathFor(file)));
    // Tests compare the full list of captured lines, so anything logged during preparation must go
    // first.
    capture.Clear();
  }

  // The order of these members matters: path is built from dir and backup from path, and members
  // are initialized in the order they are declared.
  test::TempDir dir;
  std::string path = dir.File("settings.sqlite3");
  std::string backup = SqliteSettingsStore::BackupPathFor(path);
  log::Capture capture;
};

TEST_F(SettingsRecoveryTest, CleanStartWritesABackupOfTheSavedStateAndLogsNothing) {
  ASSERT_NO_FATAL_FAILURE(MakeStoreWithBackup(path));
  {
    auto store = Recover(path);
    EXPECT_EQ(store->GetInt("Money"), 999);
    store->SetInt("Money", 5);  // not saved, so not in the backup
    // The file holds 999 and the open store has 5 pending; the backup must take the file's state,
    // so 999 is expected below.
    ASSERT_TRUE(store->WriteBackup());
  }
  EXPECT_TRUE(capture.Lines().empty());
  // The backup is first written under the "-new" name and then renamed into place, so a finished
  // backup leaves no such file.
  EXPECT_FALSE(test::FileExists(backup + "-new"));
  // Opening the backup as a store of its own shows that it is a complete database, not just a file
  // that exists.
  auto fromBackup = SqliteSettingsStore::Open(backup);
  ASSERT_TRUE(fromBackup) << fromBackup.GetError().message;
  EXPECT_EQ(fromBackup.Value()->GetInt("Money"), 999);
  EXPECT_EQ(fromBackup.Value()->GetString("PREF_LAST_ACCESS_DATE"), "1/2/2024");
}

TEST_F(SettingsRecoveryTest, DamagedFileIsMovedAsideAndTheBackupRestored) {
  // One way of spoiling a closed store's file, with the part of the log line that depends on it.
  struct Case {
    const char* name;
    std::function<void(const std::string& file)> damage;
    std::string reason;
  };
  const Case cases[] = {
      {"truncated",
       [](const std::string& file) {
         // The 200 filler rows alone hold 40,000 bytes of text, so the first half still has
         // SQLite's file header. SQLite therefore recognizes the file and reports it as malformed,
         // unlike the random bytes below.
         std::string bytes = test::ReadBytes(file);
         test::WriteBytes(file, bytes.substr(0, bytes.size() / 2));
       },
       "the database is damaged (database disk image is malformed)"},
      {"zero-length", [](const std::string& file) { test::WriteBytes(file, ""); }, "the file is empty"},
      {"random bytes", [](const std::string& file) { test::WriteBytes(file, RandomBytes(8192)); },
       "the file is not an SQLite database"},
      {"another program's database",
       [](const std::string& file) {
         // The store's file has to be gone before RunSql, so that SQLite creates a new database
         // there. A new database has application id 0, which is the id in the expected reason.
         test::WriteBytes(file, "");
         std::remove(file.c_str());
         test::RunSql(file,
                      "CREATE TABLE scores(name TEXT, points INTEGER); INSERT INTO scores VALUES('ann', 3);");
       },
       "the file is an SQLite database of another program (application id 0)"},
      {"newer schema", [](const std::string& file) { test::RunSql(file, "PRAGMA user_version = 3"); },
       "the file was written by a newer build (schema version 3, this build reads 2)"},
      {"settings table missing", [](const std::string& file) { test::RunSql(file, "DROP TABLE settings"); },
       "the database is damaged (the schema is not ours)"},
      {"a row breaking the table's rules",
       [](const std::string& file) {
         test::RunSql(
             file,
             "PRAGMA ignore_check_constraints = 1; INSERT INTO settings VALUES('Skin9', 9, 1, NULL, NULL);");
       },
       "the database is damaged (quick check failed)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case needs its own directory: the clock is fixed, so a shared one would already hold
    // the first case's damaged file and the next would get a different name.
    test::TempDir caseDir;
    const std::string file = caseDir.File("settings.sqlite3");
    const std::string damaged = test::FixedDamagedPath(file);
    ASSERT_NO_FATAL_FAILURE(MakeStoreWithBackup(file));
    c.damage(file);
    // Taken after the damage and before recovery, as the reference for the moved file.
    const std::string damagedBytes = test::ReadBytes(file);

    auto store = Recover(file);
    ASSERT_FALSE(store->IsInMemory());
    // 100 comes from the backup; 999 would mean the damaged file was still read.
    EXPECT_EQ(store->GetInt("Money"), 100);
    EXPECT_EQ(store->GetString("PREF_LAST_ACCESS_DATE"), "1/2/2024");
    // Comparing the whole list also proves that recovery logs exactly one line.
    EXPECT_EQ(capture.Lines(),
              std::vector<std::string>{"settings: " + file + ": " + c.reason + "; moved it aside to " +
                                       damaged + " and restored the backup " + file + ".backup"});
    ASSERT_TRUE(test::FileExists(damaged));
    EXPECT_TRUE(test::ReadBytes(damaged) == damagedBytes) << "the damaged file's bytes changed";

    // The restored store is a working one.
    store->SetInt("Money", 150);
    ASSERT_TRUE(store->Save());
    // Closes the store, so the reopened one can know 150 only from the file.
    store.reset();
    auto reopened = SqliteSettingsStore::Open(file);
    ASSERT_TRUE(reopened) << reopened.GetError().message;
    EXPECT_EQ(reopened.Value()->GetInt("Money"), 150);
  }
}

TEST_F(SettingsRecoveryTest, DamagedFileWithoutBackupStartsAFreshStore) {
  {
    // Only Open is used here, never Recover, so no backup exists when the file is damaged.
    auto opened = SqliteSettingsStore::Open(path);
    ASSERT_TRUE(opened);
    opened.Value()->SetInt("Money", 100);
    ASSERT_TRUE(opened.Value()->Save());
  }
  test::WriteBytes(path, RandomBytes(4096));
  auto store = Recover(path);
  ASSERT_FALSE(store->IsInMemory());
  EXPECT_FALSE(store->HasKey("Money"));
  EXPECT_EQ(capture.Lines(),
            std::vector<std::string>{
                "settings: " + path + ": the file is not an SQLite database; moved it aside to " +
                test::FixedDamagedPath(path) + " and started a fresh store (there is no backup)"});
  EXPECT_TRUE(test::ReadBytes(test::FixedDamagedPath(path)) == RandomBytes(4096))
      << "the damaged file changed";
}

TEST_F(SettingsRecoveryTest, DamagedBackupIsLeftAloneAndAFreshStoreStarted) {
  ASSERT_NO_FATAL_FAILURE(MakeStoreWithBackup(path));
  test::WriteBytes(path, RandomBytes(4096));
  // Both copies are now unusable, each for its own reason, and the single log line has to give
  // both.
  test::WriteBytes(backup, "");
  auto store = Recover(path);
  ASSERT_FALSE(store->IsInMemory());
  EXPECT_FALSE(store->HasKey("Money"));
  EXPECT_EQ(capture.Lines(),
            std::vector<std::string>{
                "settings: " + path + ": the file is not an SQLite database; moved it aside to " +
                test::FixedDamagedPath(path) + " and started a fresh store (the backup " + backup +
                " cannot be used: the file is empty)"});
  // The fresh start must not write a new backup over the one it could not use.
  EXPECT_EQ(test::ReadBytes(backup), "");
}

TEST_F(SettingsRecoveryTest, EarlierDamagedFilesAreNeverOverwritten) {
  ASSERT_NO_FATAL_FAILURE(MakeStoreWithBackup(path));
  const std::string first = test::FixedDamagedPath(path);
  test::WriteBytes(first, "first");
  // The first name is taken by a file, and "-2" is free itself but has a "-wal" beside it. Moving
  // the database to "-2" would pair it with a stranger's log, so the first usable name is "-3".
  test::WriteBytes(first + "-2-wal", "companion of the second");
  test::WriteBytes(path, RandomBytes(4096));
  auto store = Recover(path);
  EXPECT_EQ(store->GetInt("Money"), 100);
  EXPECT_EQ(test::ReadBytes(first), "first");
  EXPECT_EQ(test::ReadBytes(first + "-2-wal"), "companion of the second");
  EXPECT_TRUE(test::ReadBytes(first + "-3") == RandomBytes(4096)) << "the damaged file changed";
  ASSERT_EQ(capture.Lines().size(), 1u);
  EXPECT_NE(capture.Lines()[0].find("moved it aside to " + first + "-3 and"), std::string::npos)
      << capture.Lines()[0];
}

TEST_F(SettingsRecoveryTest, CompanionFilesMoveWithTheDamagedFile) {
  ASSERT_NO_FATAL_FAILURE(MakeStoreWithBackup(path));
  test::WriteBytes(path, RandomBytes(4096));
  // SQLite finds these files by the database's name. Left behind, they would sit beside the
  // restored backup as if they belonged to it.
  test::WriteBytes(path + "-wal", "old wal");
  test::WriteBytes(path + "-shm", "old shm");
  auto store = Recover(path);
  EXPECT_EQ(store->GetInt("Money"), 100);
  const std::string damaged = test::FixedDamagedPath(path);
  EXPECT_EQ(test::ReadBytes(damaged + "-wal"), "old wal");
  // SQLite rebuilds a -shm index it finds, so only its place is checked.
  EXPECT_TRUE(test::FileExists(damaged + "-shm"));
}

TEST_F(SettingsRecoveryTest, MissingFileIsRestoredFromTheBackup) {
  ASSERT_NO_FATAL_FAILURE(MakeStoreWithBackup(path));
  // With nothing to move aside, the log line names only the restored backup.
  std::remove(path.c_str());
  auto store = Recover(path);
  EXPECT_EQ(store->GetInt("Money"), 100);
  EXPECT_EQ(
      capture.Lines(),
      std::vector<std::string>{"settings: " + path + ": the file is missing; restored the backup " + backup});
}

TEST_F(SettingsRecoveryTest, FirstStartCreatesTheStoreQuietly) {
  // Neither file nor backup exists, which counts as a normal first start: nothing is logged and a
  // backup is written at once.
  auto store = Recover(path);
  ASSERT_FALSE(store->IsInMemory());
  EXPECT_TRUE(capture.Lines().empty());
  EXPECT_TRUE(test::FileExists(backup));
}

TEST_F(SettingsRecoveryTest, BackupThatCannotBeWrittenIsOneWarningAndTheStoreStillOpens) {
  {
    auto opened = SqliteSettingsStore::Open(path);
    ASSERT_TRUE(opened);
    opened.Value()->SetInt("Money", 100);
    ASSERT_TRUE(opened.Value()->Save());
  }
  // A directory in the backup's place lets the "-new" file be written but makes the rename over it
  // fail.
  ASSERT_EQ(::mkdir(backup.c_str(), 0755), 0);
  auto store = Recover(path);
  ASSERT_FALSE(store->IsInMemory());
  EXPECT_EQ(store->GetInt("Money"), 100);
  EXPECT_EQ(capture.Lines(), std::vector<std::string>{"settings: " + path + ": cannot write the backup " +
                                                      backup + " (cannot rename " + backup + "-new to " +
                                                      backup + ": Is a directory)"});
  // The temporary file is removed after the failed rename.
  EXPECT_FALSE(test::FileExists(backup + "-new"));
}

TEST_F(SettingsRecoveryTest, StoreLockedByAnotherProcessIsLeftInPlace) {
  ASSERT_NO_FATAL_FAILURE(MakeStoreWithBackup(path));
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
  // A second connection plays the other process. In WAL mode BEGIN EXCLUSIVE alone still lets
  // others read, so the exclusive locking mode is set too.
  ASSERT_EQ(
      sqlite3_exec(other, "PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE;", nullptr, nullptr, nullptr),
      SQLITE_OK);
  auto store = Recover(path);
  // The lock is held only while recovery runs; it must be gone before the file is reopened below.
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);

  // A lock says nothing about damage, so the file is neither moved nor replaced, and this run
  // works in memory.
  EXPECT_TRUE(store->IsInMemory());
  EXPECT_FALSE(test::FileExists(test::FixedDamagedPath(path)));
  EXPECT_EQ(capture.Lines(), std::vector<std::string>{
                                 "settings: " + path +
                                 ": the file cannot be used now (database is locked); settings will not be "
                                 "kept this run"});
  auto reopened = SqliteSettingsStore::Open(path);
  ASSERT_TRUE(reopened) << reopened.GetError().message;
  // 999 shows that the file kept its own data and the older backup was not put over it.
  EXPECT_EQ(reopened.Value()->GetInt("Money"), 999);
}

TEST_F(SettingsRecoveryTest, MissingDirectoryKeepsSettingsInMemory) {
  // SQLite creates a missing file but not a missing directory, so no store can be made here.
  const std::string nowhere = dir.File("no such dir/settings.sqlite3");
  auto store = Recover(nowhere);
  ASSERT_TRUE(store->IsInMemory());
  store->SetInt("Money", 3);
  // Saving in memory reports success, so callers need no special case for such a run.
  EXPECT_TRUE(store->Save());
  EXPECT_EQ(store->GetInt("Money"), 3);
  EXPECT_EQ(
      capture.Lines(),
      std::vector<std::string>{"settings: " + nowhere +
                               ": the store cannot be created (unable to open database file); settings will "
                               "not be kept this run"});
}

TEST_F(SettingsRecoveryTest, BackupWorksInADirectoryWithAQuoteInItsName) {
  // A path pasted unescaped into a quoted SQL string would end at the first quote, so both writing
  // and restoring the backup are tried here.
  const std::string quoted = dir.File("player's 'data'");
  ASSERT_EQ(::mkdir(quoted.c_str(), 0755), 0);
  const std::string file = quoted + "/settings.sqlite3";
  ASSERT_NO_FATAL_FAILURE(MakeStoreWithBackup(file));
  test::WriteBytes(file, RandomBytes(4096));
  auto store = Recover(file);
  ASSERT_FALSE(store->IsInMemory());
  EXPECT_EQ(store->GetInt("Money"), 100);
  ASSERT_EQ(capture.Lines().size(), 1u);
  EXPECT_NE(capture.Lines()[0].find("restored the backup " + file + ".backup"), std::string::npos)
      << capture.Lines()[0];
}

}  // namespace
}  // namespace sa
