/*
 * Checks what SqliteSettingsStore promises about reading, writing and saving. Most tests write
 * through one store, save, close it and open the same file again, comparing both times with
 * ExpectHolds, which asks every getter about a key. Writes are visible at once in the store that
 * made them but reach the file only through Save, and a failed Save keeps them pending. The
 * failing saves are made by a raw sqlite3 connection that holds the write lock.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cmath>
#include <functional>
#include <limits>
#include <optional>
#include <vector>

#include "SettingsTestSupport.h"
#include "platform/log/Log.h"
#include "platform/settings/SqliteSettingsStore.h"

namespace sa {
namespace {

// What one key must read as: absent, or holding exactly one value of one kind.
struct Expected {
  std::string key;
  // No value means the key must be absent, which differs from holding zero or an empty text.
  std::optional<SettingsValue> value;
};

// These helpers set the kind and its one matching field; ExpectHolds looks at no other field.
SettingsValue Int(int value) { return {.kind = SettingsKind::Int, .intValue = value}; }
SettingsValue Float(float value) { return {.kind = SettingsKind::Float, .floatValue = value}; }
SettingsValue Text(std::string value) {
  return {.kind = SettingsKind::String, .textValue = std::move(value)};
}

// Checks every reading of the key, so a value of one kind never shows through a getter of another.
void ExpectHolds(const SettingsStore& store, const Expected& expected) {
  SCOPED_TRACE("key \"" + expected.key + "\"");
  const std::string& key = expected.key;
  // The fallback kind for an absent key is never compared, because each use below first checks
  // that there is a value.
  const SettingsKind kind = expected.value ? expected.value->kind : SettingsKind{};
  EXPECT_EQ(store.HasKey(key), expected.value.has_value());
  EXPECT_EQ(store.KindOf(key), expected.value ? std::optional(kind) : std::nullopt);
  if (expected.value && kind == SettingsKind::Int) {
    // The defaults passed here, -7, -7.5 and "default", are values no test stores, so a getter
    // that falls back cannot be mistaken for one that found the key.
    EXPECT_EQ(store.GetInt(key, -7), expected.value->intValue);
  } else {
    EXPECT_EQ(store.GetInt(key, -7), -7);
  }
  if (expected.value && kind == SettingsKind::Float) {
    float got = store.GetFloat(key, -7.5f);
    // NaN is not equal to itself, so EXPECT_EQ would fail even on a correct reading.
    if (std::isnan(expected.value->floatValue)) {
      EXPECT_TRUE(std::isnan(got)) << got;
    } else {
      EXPECT_EQ(got, expected.value->floatValue);
    }
  } else {
    EXPECT_EQ(store.GetFloat(key, -7.5f), -7.5f);
  }
  if (expected.value && kind == SettingsKind::String) {
    EXPECT_EQ(store.GetString(key, "default"), expected.value->textValue);
  } else {
    EXPECT_EQ(store.GetString(key, "default"), "default");
  }
}

class SqliteSettingsStoreTest : public ::testing::Test {
 protected:
  std::unique_ptr<SqliteSettingsStore> OpenStore(const std::string& file) {
    auto opened = SqliteSettingsStore::Open(file);
    // ASSERT macros need a function returning void, so a failed open is recorded here and null
    // returned. Callers must check for null before they use the store.
    EXPECT_TRUE(opened) << opened.GetError().message;
    return opened ? std::move(opened).Value() : nullptr;
  }

  test::TempDir dir;
  std::string path = dir.File("settings.sqlite3");
};

TEST_F(SqliteSettingsStoreTest, WritesAreVisibleAtOnceAndSurviveReopenAfterSave) {
  // The expected values must hold at three moments: while the writes are pending, after Save, and
  // after a reopen.
  struct Case {
    const char* name;
    std::function<void(SqliteSettingsStore&)> writes;
    std::vector<Expected> expected;
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float infinity = std::numeric_limits<float>::infinity();
  const Case cases[] = {
      {"ints",
       [](SqliteSettingsStore& s) {
         s.SetInt("Money", 1250);
         s.SetInt("CurrentStageNumber", 7);
         // The two ends of the int range would show any narrowing on the way to the file and back.
         s.SetInt("Lowest", std::numeric_limits<int>::min());
         s.SetInt("Highest", std::numeric_limits<int>::max());
       },
       {{"Money", Int(1250)},
        {"CurrentStageNumber", Int(7)},
        {"Lowest", Int(std::numeric_limits<int>::min())},
        {"Highest", Int(std::numeric_limits<int>::max())}}},
      {"floats",
       [=](SqliteSettingsStore& s) {
         s.SetFloat("SelectPositionX", -412.75f);
         // 0.1 has no exact binary form, yet the comparison is exact: the same float must come
         // back, not a rounded neighbour.
         s.SetFloat("Tenth", 0.1f);
         s.SetFloat("Smallest", std::numeric_limits<float>::denorm_min());
         s.SetFloat("Infinity", -infinity);
         // SQLite turns a NaN bound as a double into NULL, so this asks that the key still comes
         // back present, as a float that is NaN.
         s.SetFloat("NaN", nan);
       },
       {{"SelectPositionX", Float(-412.75f)},
        {"Tenth", Float(0.1f)},
        {"Smallest", Float(std::numeric_limits<float>::denorm_min())},
        {"Infinity", Float(-infinity)},
        {"NaN", Float(nan)}}},
      {"texts",
       [](SqliteSettingsStore& s) {
         s.SetString("PREF_LAST_ACCESS_DATE", "1/2/2024");
         s.SetString("Empty", "");
         s.SetString("Unicode", "Agent Ünïcødé ✓");
         // The length is given because building from the literal alone would stop at the NUL and
         // keep only "a".
         s.SetString("Bytes", std::string("a\0b", 3));
         s.SetString("Long", std::string(100000, 'x'));
       },
       {{"PREF_LAST_ACCESS_DATE", Text("1/2/2024")},
        {"Empty", Text("")},
        {"Unicode", Text("Agent Ünïcødé ✓")},
        {"Bytes", Text(std::string("a\0b", 3))},
        {"Long", Text(std::string(100000, 'x'))}}},
      {"delete of a saved key",
       [](SqliteSettingsStore& s) {
         s.SetInt("Skin3", 1);
         s.SetInt("Skin4", 1);
         // Saving in the middle puts the rows in the file, so the delete has to remove a stored
         // row and not just drop a pending write.
         EXPECT_TRUE(s.Save());
         s.DeleteKey("Skin3");
         // Deleting a key that was never set must do no harm and must not create it.
         s.DeleteKey("NeverSet");
       },
       {{"Skin3", std::nullopt}, {"Skin4", Int(1)}, {"NeverSet", std::nullopt}}},
      {"delete before the first save",
       [](SqliteSettingsStore& s) {
         // Here the key is not in the file yet, so the delete has to cancel the pending write.
         s.SetInt("Skin3", 1);
         s.DeleteKey("Skin3");
       },
       {{"Skin3", std::nullopt}}},
      {"set again after a delete",
       [](SqliteSettingsStore& s) {
         s.SetInt("UseSkin", 2);
         EXPECT_TRUE(s.Save());
         s.DeleteKey("UseSkin");
         s.SetString("UseSkin", "back");
       },
       {{"UseSkin", Text("back")}}},
      {"a new type replaces the old one",
       [](SqliteSettingsStore& s) {
         s.SetInt("IntThenFloat", 3);
         s.SetFloat("FloatThenText", 1.5f);
         s.SetString("TextThenInt", "three");
         // The old kinds are in the file by now, so each later write must replace both kind and
         // value. A leftover would show in ExpectHolds through the old kind's getter.
         EXPECT_TRUE(s.Save());
         s.SetFloat("IntThenFloat", 2.5f);
         s.SetString("FloatThenText", "one and a half");
         s.SetInt("TextThenInt", 3);
       },
       {{"IntThenFloat", Float(2.5f)}, {"FloatThenText", Text("one and a half")}, {"TextThenInt", Int(3)}}},
      {"last write wins",
       [](SqliteSettingsStore& s) {
         s.SetInt("Money", 1);
         EXPECT_TRUE(s.Save());
         s.SetInt("Money", 2);
         s.SetInt("Money", 3);
       },
       {{"Money", Int(3)}}},
      {"delete all, then set",
       [](SqliteSettingsStore& s) {
         s.SetInt("Money", 10);
         s.SetInt("NewAgent", 40);
         EXPECT_TRUE(s.Save());
         // Not saved when DeleteAll runs, so DeleteAll has to clear pending writes as well as the
         // stored rows. NewAgent goes from 40 through deleted to 5, because a write after
         // DeleteAll counts again.
         s.SetInt("IsFirstExe", 1);
         s.DeleteAll();
         s.SetInt("NewAgent", 5);
       },
       {{"Money", std::nullopt}, {"IsFirstExe", std::nullopt}, {"NewAgent", Int(5)}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A file per case keeps the keys that several cases share, such as Money, from leaking between
    // them.
    const std::string file = dir.File(std::string(c.name) + ".sqlite3");
    {
      auto store = OpenStore(file);
      ASSERT_NE(store, nullptr);
      c.writes(*store);
      // Nothing has been saved since the last writes, so this reads pending changes.
      for (const Expected& e : c.expected) ExpectHolds(*store, e);
      ASSERT_TRUE(store->Save());
      for (const Expected& e : c.expected) ExpectHolds(*store, e);
    }
    auto reopened = OpenStore(file);
    ASSERT_NE(reopened, nullptr);
    for (const Expected& e : c.expected) ExpectHolds(*reopened, e);
  }
}

TEST_F(SqliteSettingsStoreTest, MissingKeysReadAsTheCallersDefault) {
  auto store = OpenStore(path);
  ASSERT_NE(store, nullptr);
  // Without a default argument the getters fall back to 0, 0.0 and an empty text.
  EXPECT_EQ(store->GetInt("Money"), 0);
  EXPECT_EQ(store->GetInt("UseSkin", 4), 4);
  EXPECT_EQ(store->GetFloat("SelectPositionY"), 0.0f);
  EXPECT_EQ(store->GetFloat("SelectPositionY", 12.5f), 12.5f);
  EXPECT_EQ(store->GetString("PREF_LAST_ACCESS_DATE"), "");
  EXPECT_EQ(store->GetString("PREF_LAST_ACCESS_DATE", "new"), "new");
  EXPECT_FALSE(store->HasKey("Money"));
}

TEST_F(SqliteSettingsStoreTest, UnsavedWritesAreLostWithTheStore) {
  {
    auto store = OpenStore(path);
    ASSERT_NE(store, nullptr);
    store->SetInt("Money", 100);
    ASSERT_TRUE(store->Save());
    // From here on nothing is saved: an overwrite, a new key and a delete. The reopened store must
    // show none of them, so Money is still 100.
    store->SetInt("Money", 200);
    store->SetInt("IsFirstExe", 1);
    store->DeleteKey("Money");
  }
  auto reopened = OpenStore(path);
  ASSERT_NE(reopened, nullptr);
  ExpectHolds(*reopened, {"Money", Int(100)});
  ExpectHolds(*reopened, {"IsFirstExe", std::nullopt});
}

TEST_F(SqliteSettingsStoreTest, SaveWithoutChangesSucceedsAndKeepsWhatWasSaved) {
  {
    auto store = OpenStore(path);
    ASSERT_NE(store, nullptr);
    // Nothing has been written yet, so this is a save with no changes on a new store; the repeat
    // below is one right after a real save.
    EXPECT_TRUE(store->Save());
    store->SetInt("Money", 100);
    ASSERT_TRUE(store->Save());
    EXPECT_TRUE(store->Save());
  }
  auto reopened = OpenStore(path);
  ASSERT_NE(reopened, nullptr);
  ExpectHolds(*reopened, {"Money", Int(100)});
}

TEST_F(SqliteSettingsStoreTest, FailedSaveKeepsTheChangesForTheNextSave) {
  auto store = OpenStore(path);
  ASSERT_NE(store, nullptr);
  store->SetInt("Money", 100);
  // The order of pending changes matters on the retry: if DeleteAll were applied after the later
  // writes, Money would be missing instead of 300.
  store->DeleteAll();
  store->SetInt("Money", 300);
  store->SetString("PREF_LAST_ACCESS_DATE", "1/2/2024");

  // Another connection holding the write lock makes the commit fail.
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
  // BEGIN IMMEDIATE takes the write lock at once, without waiting for a first write. The store is
  // already open, so only its Save runs into the lock.
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  Result<void> saved = store->Save();
  ASSERT_FALSE(saved);
  EXPECT_EQ(saved.GetError().message, "settings: " + path +
                                          ": cannot save (database is locked); the changes stay pending for "
                                          "the next save");
  ASSERT_EQ(sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(other);

  // No setter is called again, so what this save writes can only be the changes kept from the
  // failed one.
  EXPECT_TRUE(store->Save());
  store.reset();
  auto reopened = OpenStore(path);
  ASSERT_NE(reopened, nullptr);
  ExpectHolds(*reopened, {"Money", Int(300)});
  ExpectHolds(*reopened, {"PREF_LAST_ACCESS_DATE", Text("1/2/2024")});
}

// The game's one way of saving: a failure is one error line with the store's message, nothing
// is lost, and a save that works says nothing.
TEST_F(SqliteSettingsStoreTest, SaveOrLogWritesAFailedSaveAsOneLineAndKeepsTheChanges) {
  auto store = OpenStore(path);
  ASSERT_NE(store, nullptr);
  store->SetInt("Money", 300);

  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  {
    // The inner block ends this capture before the second one starts, so the later check for
    // silence sees only the successful save.
    log::Capture capture;
    EXPECT_FALSE(store->SaveOrLog());
    EXPECT_EQ(capture.Lines(), std::vector<std::string>{"settings: " + path +
                                                        ": cannot save (database is locked); the changes "
                                                        "stay pending for the next save"});
  }
  ASSERT_EQ(sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(other);

  log::Capture capture;
  // The lock is gone, so the same pending change is saved now, and without a log line.
  EXPECT_TRUE(store->SaveOrLog());
  EXPECT_TRUE(capture.Lines().empty());
  store.reset();
  auto reopened = OpenStore(path);
  ASSERT_NE(reopened, nullptr);
  ExpectHolds(*reopened, {"Money", Int(300)});
}

TEST_F(SqliteSettingsStoreTest, KeysWithQuotesAndSqlAreStoredVerbatim) {
  // Keys that could be taken for SQL text, bound parameters or LIKE patterns, or be cut short. The
  // last has length 10: three letters, the NUL and six more letters.
  const std::vector<std::string> keys = {
      "O'Brien",
      "\"quoted\"",
      "Money'; DROP TABLE settings; --",
      "%",
      "_",
      "Skin%",
      "Skin_",
      "Skin?1",
      ":name",
      "@name",
      "$x",
      "",
      "with space",
      "semi;colon",
      "back\\slash",
      "ключ",
      std::string("nul\0inside", 10),
  };
  {
    auto store = OpenStore(path);
    ASSERT_NE(store, nullptr);
    store->SetInt("Skin3", -1);
    // Each key gets its index as value, so two keys that were confused would show a wrong number:
    // "Skin%" must read 5 and "Skin_" 6.
    for (std::size_t i = 0; i < keys.size(); ++i) store->SetInt(keys[i], static_cast<int>(i));
    ASSERT_TRUE(store->Save());
  }
  auto reopened = OpenStore(path);
  ASSERT_NE(reopened, nullptr);
  for (std::size_t i = 0; i < keys.size(); ++i) ExpectHolds(*reopened, {keys[i], Int(static_cast<int>(i))});
  // Pattern characters in a key match only themselves.
  ExpectHolds(*reopened, {"Skin3", Int(-1)});
  // Several stored keys begin with "Skin", but none is exactly that, so it must be absent.
  ExpectHolds(*reopened, {"Skin", std::nullopt});
  // This key would exist if the one with the NUL inside had been cut at the NUL.
  ExpectHolds(*reopened, {"nul", std::nullopt});
}

TEST_F(SqliteSettingsStoreTest, OpenRefusesAForeignFileAndLeavesItAsItWas) {
  const std::string bytes(4096, 'z');
  test::WriteBytes(path, bytes);
  // Unlike OpenWithRecovery, Open only reports the problem: it moves nothing and creates nothing
  // in the file's place.
  auto opened = SqliteSettingsStore::Open(path);
  ASSERT_FALSE(opened);
  EXPECT_EQ(opened.GetError().message, "settings: " + path + ": the file is not an SQLite database");
  EXPECT_TRUE(test::ReadBytes(path) == bytes) << "the refused file changed";
  EXPECT_FALSE(test::FileExists(path + "-wal"));
}

TEST(SqliteSettingsStoreInMemory, KeepsValuesForItsLifetimeOnly) {
  auto first = SqliteSettingsStore::OpenInMemory();
  // A second store open at the same time shows that in-memory stores do not share their values.
  auto second = SqliteSettingsStore::OpenInMemory();
  EXPECT_TRUE(first->IsInMemory());
  first->SetInt("Money", 5);
  first->SetString("PREF_LAST_ACCESS_DATE", "new");
  // There is no file behind it, yet Save succeeds and the values stay readable.
  EXPECT_TRUE(first->Save());
  first->DeleteKey("PREF_LAST_ACCESS_DATE");
  EXPECT_TRUE(first->Save());
  ExpectHolds(*first, {"Money", Int(5)});
  ExpectHolds(*first, {"PREF_LAST_ACCESS_DATE", std::nullopt});
  ExpectHolds(*second, {"Money", std::nullopt});

  // Save works in memory but a backup does not: it needs a file, so this returns an error instead
  // of passing quietly.
  Result<void> backup = first->WriteBackup();
  ASSERT_FALSE(backup);
  EXPECT_EQ(backup.GetError().message, "settings: an in-memory store has no file to back up");
}

}  // namespace
}  // namespace sa
