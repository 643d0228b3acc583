#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>

#include "progress/GameProcess.h"

namespace sa::test {
namespace {

namespace fs = std::filesystem;

// The game's exit as a shell shows it: the exit code, or 128 + the signal that ended it.
int ShellCode(int status) {
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return -1;
}

class ProcessTest : public ::testing::Test {
 protected:
  ProcessTest() {
    const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    base = fs::path(::testing::TempDir()) / ("silent-arc-process-" + std::to_string(::getpid()) + "-" + name);
    fs::remove_all(base);
    fs::create_directories(base);
  }
  ~ProcessTest() override { fs::remove_all(base); }

  fs::path base;
};

// `./play --help | head -n 1`: the reader is gone before the game writes.
TEST_F(ProcessTest, WritingToAClosedPipeIsNotACrash) {
  for (const char* flag : {"--help", "--version"}) {
    SCOPED_TRACE(flag);
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    ::close(fds[0]);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::dup2(fds[1], STDOUT_FILENO);
      ::execl(SA_GAME_BINARY, SA_GAME_BINARY, flag, static_cast<char*>(nullptr));
      ::_exit(127);
    }
    ::close(fds[1]);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_EQ(ShellCode(status), 0);
  }
}

// Each run and the exit code and line it must give.
TEST_F(ProcessTest, DataFoldersThatCannotBeUsed) {
  // A file where a folder would have to be made: as unusable as a read-only home, even for root.
  const fs::path blocker = base / "a-file";
  std::ofstream(blocker) << "x";
  struct Case {
    const char* name;
    std::vector<std::string> arguments;
    std::string xdgData;  ///< XDG_DATA_HOME and HOME for the run
    int exitCode;
    std::string expected;  ///< a pattern of the output
  };
  const Case cases[] = {
      {"an empty --data-dir is an error",
       {"--headless", "--frames", "2", "--data-dir", ""},
       (base / "h").string(),
       2,
       "--data-dir: expected a folder, not an empty name"},
      {"an unusable home plays in memory",
       {"--headless", "--frames", "30"},
       (blocker / "data").string(),
       0,
       "cannot create .*; progress will not be saved this run"},
      {"an unusable --data-dir is an error",
       {"--headless", "--frames", "2", "--data-dir", (blocker / "d").string()},
       (base / "h").string(),
       1,
       "choose another --data-dir"},
      {"checking content needs no data folder",
       {"--check-content"},
       (blocker / "data").string(),
       0,
       "content: .*: no problems"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ::setenv("XDG_DATA_HOME", c.xdgData.c_str(), 1);
    ::setenv("XDG_STATE_HOME", c.xdgData.c_str(), 1);
    ::setenv("HOME", c.xdgData.c_str(), 1);
    GameProcess game(SA_GAME_BINARY, c.arguments);
    ASSERT_TRUE(game.IsRunning());
    game.ReadToEnd();
    EXPECT_EQ(ShellCode(game.Wait()), c.exitCode) << game.Output();
    EXPECT_TRUE(std::regex_search(game.Output(), std::regex(c.expected))) << game.Output();
    if (c.exitCode == 0) {
      EXPECT_EQ(std::count(game.Output().begin(), game.Output().end(), '\n') > 0, true);
      EXPECT_EQ(game.Output().find("rror:"), std::string::npos) << game.Output();
    }
  }
  EXPECT_FALSE(fs::exists(base / "h")) << "no run above needed the home folder";
  ::unsetenv("XDG_DATA_HOME");
  ::unsetenv("XDG_STATE_HOME");
}

// A headless run told to stop ends its frame, saves and exits 0, rather than dying mid-frame.
TEST_F(ProcessTest, TermAndInterruptShutTheHeadlessGameDownCleanly) {
  for (int signal : {SIGTERM, SIGINT}) {
    SCOPED_TRACE(signal);
    GameProcess game(SA_GAME_BINARY, {"--headless", "--frames", "100000000", "--data-dir",
                                      (base / std::to_string(signal)).string()});
    ASSERT_TRUE(game.IsRunning());
    ASSERT_TRUE(game.ReadUntil(std::regex("title: accepts input"))) << game.Output();
    game.Kill(signal);
    game.ReadToEnd();
    EXPECT_EQ(ShellCode(game.Wait()), 0) << game.Output();
    EXPECT_TRUE(std::regex_search(
        game.Output(), std::regex("app: stopped by signal " + std::to_string(signal) + "; progress saved")))
        << game.Output();
  }
}

}  // namespace
}  // namespace sa::test
