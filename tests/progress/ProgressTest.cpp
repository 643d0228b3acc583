#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>

#include <unistd.h>

#include <filesystem>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "progress/GameProcess.h"

namespace sa::test {
namespace {

namespace fs = std::filesystem;

/// What a start of the game showed of the stored progress on its title.
struct Title {
  int level = 0;
  int slot = 0;
  int money = 0;
};

/// The game binary run on one data folder of its own, emptied first, with a fixed seed.
class ProgressTest : public ::testing::Test {
 protected:
  ProgressTest() {
    const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    dataDir =
        fs::path(::testing::TempDir()) / ("silent-arc-progress-" + std::to_string(::getpid()) + "-" + name);
    fs::remove_all(dataDir);
    fs::create_directories(dataDir);
  }

  ~ProgressTest() override { fs::remove_all(dataDir); }

  std::vector<std::string> Arguments(std::vector<std::string> arguments) const {
    arguments.insert(arguments.end(), {"--seed", "7", "--data-dir", dataDir.string()});
    return arguments;
  }

  /// The money the game logged as stored after it cleared `stage`, if it did.
  static std::optional<int> StoredMoneyAfter(const std::string& output, int stage, int nextLevel) {
    const std::regex stored("autoplay: stored after stage " + std::to_string(stage) + ": level " +
                            std::to_string(nextLevel) + ", money (\\d+)");
    std::smatch match;
    if (!std::regex_search(output, match, stored)) return std::nullopt;
    return std::stoi(match[1]);
  }

  /// Starts the game without the autoplayer, to its title, and reads what the title shows.
  std::optional<Title> Restart(std::string& output) {
    GameProcess game(SA_GAME_BINARY, Arguments({"--headless", "--frames", "300"}));
    EXPECT_TRUE(game.IsRunning());
    game.ReadToEnd();
    output = game.Output();
    const int status = game.Wait();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << output;
    const std::regex title(R"(title: accepts input at level (\d+) \(slot (\d+)\), money (\d+))");
    std::smatch match;
    if (!std::regex_search(output, match, title)) return std::nullopt;
    return Title{std::stoi(match[1]), std::stoi(match[2]), std::stoi(match[3])};
  }

  /// True when the restart had to repair the settings store rather than open it as it was.
  bool StoreWasRepaired(const std::string& output) const {
    if (output.find("settings: " + (dataDir / "settings.sqlite3").string()) != std::string::npos) return true;
    for (const fs::directory_entry& entry : fs::directory_iterator(dataDir)) {
      if (entry.path().filename().string().find(".damaged-") != std::string::npos) return true;
    }
    return false;
  }

  /// A restart opens the store as it was and shows level 3 (slot 2) with `money` on its title.
  void ExpectRestartAtLevelThreeWith(int money) {
    std::string restarted;
    const std::optional<Title> title = Restart(restarted);
    ASSERT_TRUE(title) << restarted;
    EXPECT_EQ(title->level, 3);
    EXPECT_EQ(title->slot, 2);
    EXPECT_EQ(title->money, money);
    EXPECT_NE(restarted.find("stage: slot 2 set up; waiting in MenuWait"), std::string::npos);
    EXPECT_FALSE(StoreWasRepaired(restarted)) << restarted;
  }

  fs::path dataDir;
};

TEST_F(ProgressTest, TwoClearsAndAQuitRestartAtLevelThreeWithTheMoneyEarned) {
  GameProcess play(SA_GAME_BINARY, Arguments({"--headless", "--autoplay", "--stages", "1-2"}));
  ASSERT_TRUE(play.IsRunning());
  play.ReadToEnd();
  const std::string played = play.Output();
  const int status = play.Wait();
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << played;
  ASSERT_NE(played.find("autoplay summary: 2 cleared, 0 failed of 2 stages"), std::string::npos) << played;
  const std::optional<int> earned = StoredMoneyAfter(played, 2, 3);
  ASSERT_TRUE(earned) << played;
  EXPECT_GT(*earned, 0);

  ExpectRestartAtLevelThreeWith(*earned);
}

TEST_F(ProgressTest, AKillRightAfterAClearLosesNothingStored) {
  GameProcess play(SA_GAME_BINARY, Arguments({"--headless", "--autoplay", "--stages", "1-3"}));
  ASSERT_TRUE(play.IsRunning());
  // The stage's line comes once the game has moved past its cleared panel.
  const std::optional<std::string> cleared =
      play.ReadUntil(std::regex("^autoplay: stage 2 level 2 cleared "));
  ASSERT_TRUE(cleared) << play.Output();
  play.Kill(SIGKILL);
  const int status = play.Wait();
  const std::string played = play.Output();
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the run ended before the kill\n"
                                                                  << played;
  const std::optional<int> earned = StoredMoneyAfter(played, 2, 3);
  ASSERT_TRUE(earned) << played;
  EXPECT_GT(*earned, 0);

  ExpectRestartAtLevelThreeWith(*earned);
}

}  // namespace
}  // namespace sa::test
