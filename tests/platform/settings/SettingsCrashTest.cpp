#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "FaultVfs.h"
#include "SettingsTestSupport.h"
#include "platform/log/Log.h"
#include "platform/settings/SqliteSettingsStore.h"

namespace sa {
namespace {

constexpr char SignalReady = 'R';
constexpr char SignalFailed = 'F';

// Runs in the forked child only: it never returns, it is killed or exits at once.
[[noreturn]] void ChildWritesAndWaitsForTheKill(const std::string& path, bool saveBeforeSignal,
                                                int signalFd) {
  // Failure is the starting value, so only a completed open, and a save where one is asked for,
  // can report ready.
  char signal = SignalFailed;
  auto opened = SqliteSettingsStore::Open(path);
  if (opened) {
    SqliteSettingsStore& store = *opened.Value();
    store.SetInt("Money", 250);
    store.SetFloat("SelectPositionX", -40.5f);
    store.SetString("PREF_LAST_ACCESS_DATE", "2/3/2024");
    store.DeleteKey("IsFirstExe");
    // Without a requested save the condition short-circuits, and the child reports ready with its
    // writes still pending.
    if (!saveBeforeSignal || store.Save()) signal = SignalReady;
  }
  (void)!::write(signalFd, &signal, 1);
  // _exit skips the exit handlers and stream flushes that the child inherited from the test
  // process.
  if (signal == SignalFailed) ::_exit(1);
  // pause returns after a handled signal, so it is called again until SIGKILL ends the process.
  for (;;) ::pause();
}

TEST(SettingsCrash, KillRightAfterSaveKeepsEverySavedValueAndKillBeforeSaveKeepsTheOldOnes) {
  struct Case {
    const char* name;
    bool saveBeforeSignal;
    int money;
    float positionX;
    const char* lastAccessDate;
    bool hasIsFirstExe;
  };
  const Case cases[] = {
      {"killed after Save returned", true, 250, -40.5f, "2/3/2024", false},
      {"killed before Save", false, 100, 12.0f, "1/2/2024", true},
  };
  log::SetEcho(false);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::TempDir dir;
    const std::string path = dir.File("settings.sqlite3");
    {
      auto opened = SqliteSettingsStore::Open(path);
      ASSERT_TRUE(opened) << opened.GetError().message;
      opened.Value()->SetInt("Money", 100);
      opened.Value()->SetFloat("SelectPositionX", 12.0f);
      opened.Value()->SetString("PREF_LAST_ACCESS_DATE", "1/2/2024");
      opened.Value()->SetInt("IsFirstExe", 1);
      ASSERT_TRUE(opened.Value()->Save());
    }  // NOTE: no SQLite connection may be open across fork(); the child opens its own.

    int pipeFds[2];
    ASSERT_EQ(::pipe(pipeFds), 0);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(pipeFds[0]);
      ChildWritesAndWaitsForTheKill(path, c.saveBeforeSignal, pipeFds[1]);
    }
    ::close(pipeFds[1]);
    char signal = 0;
    // The parent has closed its own write end, so a child that dies before reporting yields 0 here
    // instead of blocking the read forever.
    ssize_t got = ::read(pipeFds[0], &signal, 1);
    ::kill(child, SIGKILL);
    int status = 0;
    // Reaping the child first ensures that its file handles and locks are gone before the store is
    // opened again.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ::close(pipeFds[0]);
    ASSERT_EQ(got, 1);
    ASSERT_EQ(signal, SignalReady) << "the child could not open or save the store";
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

    log::Capture capture;
    auto store = SqliteSettingsStore::OpenWithRecovery(path, test::FixedClockDef());
    // No log line means the file opened without being replaced by a backup. The front() call is
    // evaluated only on failure, when a line exists.
    EXPECT_TRUE(capture.Lines().empty()) << capture.Lines().front();
    ASSERT_FALSE(store->IsInMemory());
    EXPECT_EQ(store->GetInt("Money"), c.money);
    EXPECT_EQ(store->GetFloat("SelectPositionX"), c.positionX);
    EXPECT_EQ(store->GetString("PREF_LAST_ACCESS_DATE"), c.lastAccessDate);
    EXPECT_EQ(store->HasKey("IsFirstExe"), c.hasIsFirstExe);
  }
  log::SetEcho(true);
}

// One run of the game's saving as a child process: opens the store as the game does, then saves
// ten cleared stages one by one, telling the parent each committed level and money. The fault
// layer kills it with SIGKILL at write or sync call `killAt` (0: it runs to the end and reports how
// many such calls a whole run makes).
[[noreturn]] void ChildSavesUntilKilled(const std::string& path, long killAt, int reportFd) {
  log::SetEcho(false);
  test::FaultVfs faults;
  faults.killAtWrite = killAt;
  auto report = [&](const std::string& line) { (void)!::write(reportFd, line.data(), line.size()); };
  auto store = SqliteSettingsStore::OpenWithRecovery(path);
  int level = store->GetInt("Level", 0);
  int money = store->GetInt("Money", 0);
  report("start " + std::to_string(level) + " " + std::to_string(money) + " " +
         (store->IsInMemory() ? "memory" : "file") + "\n");
  for (int stage = 0; stage < 10; ++stage) {
    store->SetInt("Level", ++level);
    store->SetInt("Money", money += 7);
    store->SetString("LastCleared", "stage " + std::to_string(level));
    if (store->Save()) report("saved " + std::to_string(level) + " " + std::to_string(money) + "\n");
  }
  store.reset();
  report("writes " + std::to_string(faults.writes) + "\n");
  ::_exit(0);
}

struct ChildRun {
  bool killed = false;
  bool started = false;
  bool inMemory = false;
  int startLevel = 0, startMoney = 0;
  int savedLevel = -1, savedMoney = -1;  ///< the last committed values it reported
  long writes = 0;
};

ChildRun RunChild(const std::string& path, long killAt) {
  ChildRun run;
  int pipeFds[2];
  if (::pipe(pipeFds) != 0) return run;
  pid_t child = ::fork();
  if (child == 0) {
    ::close(pipeFds[0]);
    ChildSavesUntilKilled(path, killAt, pipeFds[1]);
  }
  ::close(pipeFds[1]);
  std::string output;
  char buffer[512];
  for (ssize_t got; (got = ::read(pipeFds[0], buffer, sizeof buffer)) > 0;)
    output.append(buffer, static_cast<std::size_t>(got));
  ::close(pipeFds[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  run.killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
  std::istringstream lines(output);
  for (std::string word; lines >> word;) {
    if (word == "start") {
      std::string where;
      lines >> run.startLevel >> run.startMoney >> where;
      run.started = true;
      run.inMemory = where == "memory";
    } else if (word == "saved") {
      lines >> run.savedLevel >> run.savedMoney;
    } else if (word == "writes") {
      lines >> run.writes;
    }
  }
  return run;
}

bool IntegrityOk(const std::string& path) {
  sqlite3* db = nullptr;
  bool ok = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK;
  sqlite3_stmt* check = nullptr;
  ok = ok && sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &check, nullptr) == SQLITE_OK &&
       sqlite3_step(check) == SQLITE_ROW &&
       std::string_view(reinterpret_cast<const char*>(sqlite3_column_text(check, 0))) == "ok";
  sqlite3_finalize(check);
  sqlite3_close(db);
  return ok;
}

// SIGKILL at chosen write and sync calls, run after run on one store: the file stays intact, no
// start ever finds damage, and the level and money a start reads are never below what a killed
// run had committed. SA_CRASH_LOOP_KILLS sets how many kills (a long soak); the suite runs 40.
TEST(SettingsCrash, KillsAtChosenWritesNeverLoseOrDamageCommittedProgress) {
  const char* fromEnvironment = std::getenv("SA_CRASH_LOOP_KILLS");
  const long kills = fromEnvironment ? std::atol(fromEnvironment) : 40;
  test::TempDir dir;
  const std::string path = dir.File("settings.sqlite3");
  // A whole run first, to learn how many write calls one makes.
  const ChildRun whole = RunChild(path, 0);
  ASSERT_TRUE(whole.started && !whole.killed);
  ASSERT_EQ(whole.savedLevel, 10);
  ASSERT_GT(whole.writes, 10);
  int committedLevel = whole.savedLevel;
  int committedMoney = whole.savedMoney;
  long killed = 0;
  for (long i = 0; i < kills; ++i) {
    // Walks every write call of a run, in an order that mixes early and late ones.
    const long killAt = 1 + (i * 37) % whole.writes;
    const ChildRun run = RunChild(path, killAt);
    SCOPED_TRACE("kill " + std::to_string(i) + " at write " + std::to_string(killAt));
    ASSERT_TRUE(run.started || run.killed);
    if (run.started) {
      ASSERT_FALSE(run.inMemory) << "a start after a kill could not use the store";
      ASSERT_GE(run.startLevel, committedLevel) << "a committed level went backwards";
      ASSERT_GE(run.startMoney, committedMoney) << "committed money went backwards";
      committedLevel = run.startLevel;
      committedMoney = run.startMoney;
    }
    if (run.savedLevel >= 0) {
      committedLevel = run.savedLevel;
      committedMoney = run.savedMoney;
    }
    killed += run.killed ? 1 : 0;
    ASSERT_TRUE(IntegrityOk(path));
    ASSERT_FALSE(test::FileExists(test::FixedDamagedPath(path)));
  }
  const ChildRun last = RunChild(path, 0);
  ASSERT_TRUE(last.started && !last.killed);
  EXPECT_GE(last.startLevel, committedLevel);
  EXPECT_GE(last.startMoney, committedMoney);
  EXPECT_GT(killed, kills / 2) << "most chosen writes should be reached";
  // Kills while the very first start creates the store: the next start still gets a store on disk.
  for (long killAt = 1; killAt <= 12; ++killAt) {
    SCOPED_TRACE("first start killed at write " + std::to_string(killAt));
    test::TempDir fresh;
    const std::string freshPath = fresh.File("settings.sqlite3");
    (void)RunChild(freshPath, killAt);
    const ChildRun next = RunChild(freshPath, 0);
    ASSERT_TRUE(next.started && !next.killed);
    EXPECT_FALSE(next.inMemory);
    EXPECT_EQ(next.savedLevel, next.startLevel + 10);
  }
  std::printf("crash loop: %ld runs, %ld killed, committed level %d, money %d, %ld write calls a run\n",
              kills, killed, committedLevel, committedMoney, whole.writes);
}

}  // namespace
}  // namespace sa
