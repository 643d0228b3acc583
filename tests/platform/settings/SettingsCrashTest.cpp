/*
 * Checks that Save is the point from which settings survive a sudden kill. For each case the
 * parent saves old values and closes the store, then forks a child that writes new ones, reports
 * over a pipe and waits. The parent kills the child, reaps it and reopens the file through
 * recovery, expecting the new values if the child saved and the old ones if it did not.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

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

}  // namespace
}  // namespace sa
