/*
 * Pins down how saved progress is stored: the text each value is kept under, its type, the default
 * it reads as while absent, and what becomes of a value that cannot be used. A table of keys,
 * texts, defaults and samples drives the main tests, and small variant helpers let one loop handle
 * integer, float and text keys alike. Values go in through Progress and are then checked both
 * through it and straight in the settings store under the written-out text. Tests on a file flush
 * first and then open the file again, so what they read back comes from disk and not from memory.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <set>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/settings/SettingsTestSupport.h"
#include "platform/settings/SqliteSettingsStore.h"
#include "progress/Progress.h"

namespace sa {
namespace {

using namespace std::string_view_literals;

using AnyKey = std::variant<Progress::IntKey, Progress::FloatKey, Progress::TextKey>;
using AnyValue = std::variant<int, float, std::string_view>;

/// One stored key as saved games have it: the text on disk, its type and the value it reads as
/// while absent, and a value other than that default for the round trips.
struct KeyCase {
  AnyKey key;
  std::string_view text;  ///< written out here, not taken from the key: old files rely on it
  // The literal's own type picks the alternative: 0 is an int and 0.0f a float. Variants holding
  // different alternatives compare unequal even at the same number, so these values check the type
  // along with the number.
  AnyValue defaultValue;
  AnyValue sample;
};

// Built once, on the first call, and returned by reference. Callers may therefore keep references
// to rows and pair begin() and end() from separate calls, which a returned copy would break.
const std::vector<KeyCase>& Keys() {
  static const std::vector<KeyCase> keys = {
      {Progress::Money, "Money", 0, 1250},
      {Progress::NewAgent, "NewAgent", 0.0f, 0.65f},
      {Progress::IsFirstExe, "IsFirstExe", 0, 1},
      {Progress::CurrentStageNumber, "CurrentStageNumber", 0, 12},
      {Progress::TotalStageNumber, "TotalStageNumber", 1, 23},
      {Progress::Haptic, "Haptic", 0, 1},
      {Progress::Sound, "Sound", 0, 1},
      {Progress::Music, "Music", 0, 1},
      {Progress::UseSkin, "UseSkin", 0, 14},
      {Progress::GetFirstNewSkin, "GetFirstNewSkin", 0, 1},
      {Progress::SelectPositionX, "SelectPositionX", 0.0f, -812.5f},
      {Progress::SelectPositionY, "SelectPositionY", 0.0f, 40.25f},
      {Progress::SelectPositionZ, "SelectPositionZ", 0.0f, 3.0f},
      {Progress::IS_TotalCount, "IS_TotalCount", 0, 31},
      {Progress::RV_TotalCount, "RV_TotalCount", 0, 9},
      {Progress::RetentionStamp, "retentionStamp", ""sv, "-8584906441800000000"sv},
      {Progress::WaitReview, "WaitReview", 0, 2},
      {Progress::LastAccessDate, "PREF_LAST_ACCESS_DATE", "new"sv, "05/01/2024"sv},
      {Progress::Idcu, "PREF_IDCU", ""sv, "0123456789abcdef0123456789abcdef"sv},
      {Progress::TrackingEnabled, "PREF_TRACKING_ENABLED", 1, 0},
      {Progress::Referrer, "PREF_REFERRER", 0, 1},
  };
  return keys;
}

std::string_view NameOf(const AnyKey& key) {
  return std::visit([](const auto& k) { return k.name; }, key);
}

/// What `progress` reads for `key`, as the same alternative the table uses.
AnyValue Read(const Progress& progress, const AnyKey& key, std::string& textHolder) {
  // For a text key the result is a view into `textHolder`, so it holds only until the next read
  // with the same holder. Compare it at once or use another holder.
  return std::visit(
      [&](const auto& k) -> AnyValue {
        auto value = progress.Get(k);
        // Text comes back as an owned string, which would die with this lambda; moving it to the
        // caller's holder keeps the returned view valid.
        if constexpr (std::is_same_v<decltype(value), std::string>) {
          textHolder = std::move(value);
          return std::string_view(textHolder);
        } else {
          return value;
        }
      },
      key);
}

// The value must hold the alternative of the key's own default type. A table row mixing the two,
// such as a float sample for an int key, makes std::get throw std::bad_variant_access and fails
// the test.
void Write(Progress& progress, const AnyKey& key, const AnyValue& value) {
  std::visit(
      [&](const auto& k) {
        using Value = decltype(k.defaultValue);
        progress.Set(k, std::get<Value>(value));
      },
      key);
}

bool Has(const Progress& progress, const AnyKey& key) {
  return std::visit([&](const auto& k) { return progress.Has(k); }, key);
}

/// The value under `text` straight from the store, read as the type `like` holds.
AnyValue Raw(const SettingsStore& store, std::string_view text, const AnyValue& like,
             std::string& textHolder) {
  // The cases follow the order of alternatives in AnyValue, as KindFor does; reorder that variant
  // and both must change. The fallbacks equal no sample in the table, so a value missing under
  // `text` cannot pass for a stored one.
  switch (like.index()) {
    case 0:
      return store.GetInt(text, -99);
    case 1:
      return store.GetFloat(text, -99.5f);
    default:
      textHolder = store.GetString(text, "(not a text)");
      return std::string_view(textHolder);
  }
}

SettingsKind KindFor(const AnyValue& value) {
  return value.index() == 0   ? SettingsKind::Int
         : value.index() == 1 ? SettingsKind::Float
                              : SettingsKind::String;
}

class StoredKeysTest : public ::testing::Test {
 protected:
  // The echo is off for the length of a test, since several of them provoke log lines on purpose.
  // The destructor turns it on whatever it was before.
  StoredKeysTest() { log::SetEcho(false); }
  ~StoredKeysTest() override { log::SetEcho(true); }

  // Returns null after a failed open. The failure is recorded with EXPECT because ASSERT cannot be
  // used in a function that returns a value, so callers must check the pointer before using it.
  std::unique_ptr<SqliteSettingsStore> OpenFile() {
    auto opened = SqliteSettingsStore::Open(path);
    EXPECT_TRUE(opened) << opened.GetError().message;
    return opened ? std::move(opened).Value() : nullptr;
  }

  test::TempDir dir;
  // Initialised from `dir`, so it must stay declared after it.
  std::string path = dir.File("settings.sqlite3");
};

TEST_F(StoredKeysTest, EveryKeyReadsItsDefaultWhileAbsentAndRoundTripsUnderItsOwnText) {
  std::set<std::string_view> texts;
  {
    // This block ends the first store's life before the file is opened again below.
    auto store = OpenFile();
    ASSERT_NE(store, nullptr);
    Progress progress(*store);
    for (const KeyCase& c : Keys()) {
      SCOPED_TRACE(std::string(c.text));
      EXPECT_EQ(NameOf(c.key), c.text) << "saved games find their values by this text";
      EXPECT_TRUE(texts.insert(c.text).second) << "two keys share one text";
      std::string holder;
      EXPECT_FALSE(Has(progress, c.key));
      // The default must be read before the sample is written, while the key is still absent.
      EXPECT_EQ(Read(progress, c.key, holder), c.defaultValue);

      Write(progress, c.key, c.sample);
      EXPECT_TRUE(Has(progress, c.key));
      EXPECT_EQ(Read(progress, c.key, holder), c.sample);
      EXPECT_EQ(store->KindOf(c.text), KindFor(c.sample)) << "stored as its own type";
      // Reads past Progress, by the table's text. A round trip through the key alone would also
      // pass if both directions used the same wrong text.
      EXPECT_EQ(Raw(*store, c.text, c.sample, holder), c.sample);
    }
    ASSERT_TRUE(progress.Flush());
  }
  auto reopened = OpenFile();
  ASSERT_NE(reopened, nullptr);
  const Progress progress(*reopened);
  for (const KeyCase& c : Keys()) {
    SCOPED_TRACE(std::string(c.text));
    std::string holder;
    EXPECT_EQ(Read(progress, c.key, holder), c.sample) << "kept through a flush and a restart";
  }
}

TEST_F(StoredKeysTest, SkinFlagsLiveUnderSkinAndTheirIndex) {
  auto store = SqliteSettingsStore::OpenInMemory();
  Progress progress(*store);
  struct Case {
    int skin;
    std::string_view text;
  };
  // No skin here is the successor of another, so the neighbour check is not upset by flags set in
  // earlier rounds: after 9 is set, skin 10 must still read 0, and 14 comes later.
  for (const Case& c : {Case{0, "Skin0"}, Case{9, "Skin9"}, Case{14, "Skin14"}}) {
    SCOPED_TRACE(std::string(c.text));
    EXPECT_EQ(Progress::SkinKey(c.skin), c.text);
    EXPECT_EQ(progress.SkinFlag(c.skin), 0) << "not owned while absent";
    progress.SetSkinFlag(c.skin, 1);
    EXPECT_EQ(store->GetInt(c.text, -1), 1);
    EXPECT_EQ(progress.SkinFlag(c.skin), 1);
    EXPECT_EQ(progress.SkinFlag(c.skin + 1), 0) << "the next skin keeps its own flag";
  }
}

TEST_F(StoredKeysTest, CurrentIsTheRunningEnginesStore) {
  // The engine has to exist before Progress::Current() is called and outlive both lines below.
  Engine engine;
  Progress::Current().Set(Progress::Money, 75);
  EXPECT_EQ(engine.Settings().GetInt("Money", 0), 75);
}

// A value of another type than the key's (written by some other build) or a number that is not
// finite is of no use: it reads as the default, is reported once and dropped, and the rest of
// the progress stays as it was, on disk too.
TEST_F(StoredKeysTest, AnUnusableValueReadsAsTheDefaultWithOneLineAndNothingElseIsLost) {
  struct Case {
    const char* name;
    AnyKey key;
    // Writes through the store, not through Progress, whose typed keys would not let a text be set
    // for Money.
    std::function<void(SettingsStore&)> spoil;
    std::string line;
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  const Case cases[] = {
      {"money held as a text", Progress::Money, [](SettingsStore& s) { s.SetString("Money", "lots"); },
       "progress: \"Money\" holds a text, not an integer; it reads as 0 and is dropped"},
      {"the level held as a float", Progress::TotalStageNumber,
       [](SettingsStore& s) { s.SetFloat("TotalStageNumber", 2.5f); },
       "progress: \"TotalStageNumber\" holds a float, not an integer; it reads as 1 and is dropped"},
      {"the gauge held as an integer", Progress::NewAgent, [](SettingsStore& s) { s.SetInt("NewAgent", 1); },
       "progress: \"NewAgent\" holds an integer, not a float; it reads as 0 and is dropped"},
      {"the gauge not a number", Progress::NewAgent, [nan](SettingsStore& s) { s.SetFloat("NewAgent", nan); },
       "progress: \"NewAgent\" holds nan, not a finite number; it reads as 0 and is dropped"},
      {"the scroll infinite", Progress::SelectPositionX,
       [inf](SettingsStore& s) { s.SetFloat("SelectPositionX", -inf); },
       "progress: \"SelectPositionX\" holds -inf, not a finite number; it reads as 0 and is dropped"},
      {"the access date held as an integer", Progress::LastAccessDate,
       [](SettingsStore& s) { s.SetInt("PREF_LAST_ACCESS_DATE", 20240501); },
       "progress: \"PREF_LAST_ACCESS_DATE\" holds an integer, not a text; it reads as \"new\" and is "
       "dropped"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::TempDir caseDir;
    const std::string file = caseDir.File("settings.sqlite3");
    const std::string_view spoiled = NameOf(c.key);
    {
      auto opened = SqliteSettingsStore::Open(file);
      ASSERT_TRUE(opened) << opened.GetError().message;
      Progress progress(*opened.Value());
      // Every key gets its sample before one is spoiled, so a default read later cannot come from
      // a key that was simply absent. For TotalStageNumber, 23 is stored, then 2.5 replaces it,
      // and the read must give 1: neither the old value nor 2.5 cut to 2.
      for (const KeyCase& k : Keys()) Write(progress, k.key, k.sample);
      // Skin flags are not in the table, so one is set here and checked on its own at the end.
      progress.SetSkinFlag(6, 1);
      c.spoil(*opened.Value());
      ASSERT_TRUE(progress.Flush());
    }
    auto opened = SqliteSettingsStore::Open(file);
    ASSERT_TRUE(opened) << "a value of another type is no damage to the file";
    Progress progress(*opened.Value());
    // Capturing starts after the file is open, so the lines compared below come from the reads.
    log::Capture capture;
    const KeyCase& row =
        *std::find_if(Keys().begin(), Keys().end(), [&](const KeyCase& k) { return k.text == spoiled; });
    std::string holder;
    EXPECT_EQ(Read(progress, c.key, holder), row.defaultValue);
    // Compares the whole list, so an extra line fails as well as a wrong one.
    EXPECT_EQ(capture.Lines(), std::vector<std::string>{c.line});
    EXPECT_EQ(Read(progress, c.key, holder), row.defaultValue);
    EXPECT_FALSE(Has(progress, c.key));
    EXPECT_EQ(capture.Lines().size(), 1u) << "reported once, not at every read";
    // Until this flush the file still has the unusable value; the drop seen above was in the open
    // store.
    ASSERT_TRUE(progress.Flush());

    auto reopened = SqliteSettingsStore::Open(file);
    ASSERT_TRUE(reopened) << reopened.GetError().message;
    EXPECT_FALSE(reopened.Value()->HasKey(spoiled)) << "the flush removed the unusable value";
    const Progress after(*reopened.Value());
    for (const KeyCase& k : Keys()) {
      if (k.text == spoiled) continue;
      SCOPED_TRACE(std::string(k.text));
      EXPECT_EQ(Read(after, k.key, holder), k.sample) << "the other keys are untouched";
    }
    EXPECT_EQ(after.SkinFlag(6), 1);
  }
}

TEST_F(StoredKeysTest, FlushCommitsTheGroupAndAFailedFlushLogsItsLineAndKeepsTheWrites) {
  auto store = OpenFile();
  ASSERT_NE(store, nullptr);
  Progress progress(*store);
  // Both writes are pending before the lock is taken, so the flush has something to commit when it
  // fails.
  progress.Set(Progress::TotalStageNumber, 4);
  progress.Set(Progress::CurrentStageNumber, 3);

  // Another program holding the write lock makes the commit fail.
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
  // BEGIN IMMEDIATE takes SQLite's write lock at once, without waiting for a first write, so this
  // connection blocks the commit while changing nothing itself.
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  {
    log::Capture capture;
    EXPECT_FALSE(progress.Flush());
    EXPECT_EQ(capture.Lines(), std::vector<std::string>{"settings: " + path +
                                                        ": cannot save (database is locked); the changes "
                                                        "stay pending for the next save"});
  }
  // Releases the lock; without it the second flush would fail like the first.
  ASSERT_EQ(sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(other);

  log::Capture capture;
  // Nothing is set again after the failure, so the values found in the file below must be the
  // writes kept pending since then.
  EXPECT_TRUE(progress.Flush());
  EXPECT_TRUE(capture.Lines().empty()) << "a flush that works says nothing";
  // Closes the store so that the reopened one reads from disk. `progress` was built on this store
  // and must not be used past this line.
  store.reset();
  auto reopened = OpenFile();
  ASSERT_NE(reopened, nullptr);
  const Progress stored(*reopened);
  EXPECT_EQ(stored.Get(Progress::TotalStageNumber), 4);
  EXPECT_EQ(stored.Get(Progress::CurrentStageNumber), 3);
}

}  // namespace
}  // namespace sa
