/*
 * Tests how the game controller handles stored progress: first-run reporting, money, the new-agent
 * gauge and the haptic switch. Most tests place a stage, load the game through the fixture and
 * advance it by frames or seconds, comparing what the game shows with what the settings hold. One
 * test kills a forked copy of the game to prove that a reward is already on disk while its label
 * still counts.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "platform/device/Haptics.h"
#include "platform/settings/SqliteSettingsStore.h"
#include "progress/Progress.h"
#include "support/SpineFixture.h"

namespace sa {
namespace {

class GameControllerTest : public test::SpineFixture {
 protected:
  // The cast is unchecked and relies on the engine holding a RecordingHaptics.
  RecordingHaptics& Haptic() { return static_cast<RecordingHaptics&>(engine.GetHaptics()); }
};

TEST_F(GameControllerTest, FreshInstallReadsZeroMoneyAndAnEmptyGaugeAndReportsTheFirstRunOnce) {
  PlaceStage(0, "OneGroup");
  // Created before the game loads, so that it is there when the first-run report goes out.
  test::RecordingAnalytics analytics;
  LoadGame();
  Frames(3);
  EXPECT_EQ(analytics.clears, std::vector<int>{0}) << "one first-run report";
  EXPECT_EQ(Game().Money(), 0);
  EXPECT_FLOAT_EQ(Game().newAgentGague, 0.0f);
  EXPECT_EQ(Progress(engine.Settings()).Get(Progress::IsFirstExe), 1);
  EXPECT_EQ(engine.TargetFrameRate(), 60);
}

TEST_F(GameControllerTest, StoredValuesAreReadAtCreation) {
  // Has to come before LoadGame, since the controller takes these values over when it is created.
  Progress(engine.Settings()).Set(Progress::Money, 150);
  Progress(engine.Settings()).Set(Progress::NewAgent, 0.35f);
  PlaceStage(0, "OneGroup");
  LoadGame();
  EXPECT_EQ(Game().Money(), 150);
  EXPECT_FLOAT_EQ(Game().newAgentGague, 0.35f);
}

TEST_F(GameControllerTest, AddMoneyStoresBeforeTheRollUpAndRollsTheLabelOverHalfASecond) {
  PlaceStage(0, "OneGroup");
  LoadGame();
  Game().SetMoney(100);
  Game().AddMoney(-40);
  EXPECT_EQ(Progress(engine.Settings()).Get(Progress::Money), 60) << "stored at once";
  EXPECT_EQ(Game().Money(), 100) << "the shown money rolls";
  EXPECT_TRUE(engine.Routines().IsRunning(Game().moneyRoutine));
  // Halfway through the 0.5 s roll from 100 to 60, so the label must lie strictly between; the
  // next 0.3 s bring the total to 0.55 s, past the end.
  Seconds(0.25f);
  EXPECT_GT(Game().Money(), 60);
  EXPECT_LT(Game().Money(), 100);
  Seconds(0.3f);
  EXPECT_EQ(Game().Money(), 60);
  EXPECT_FALSE(engine.Routines().IsRunning(Game().moneyRoutine)) << "the label routine ends with the tween";
}

// The game in a forked child, on a store file of its own, is killed while the money label is
// still counting up; the parent then opens that file as the next start would.
TEST_F(GameControllerTest, QuitDuringTheRollUpLosesNothing) {
  const std::filesystem::path storeFile = content / "rollup-settings.sqlite3";
  struct Case {
    const char* name;
    int framesBeforeTheQuit;  ///< after the reward, while the label counts (0.5 s is 30 frames)
  };
  for (const Case& c : {Case{"at once", 1}, Case{"half-way", 15}, Case{"near the end", 24}}) {
    SCOPED_TRACE(c.name);
    // Every case starts again from 25, so a 65 left by the case before cannot pass for a stored
    // reward.
    std::filesystem::remove(storeFile);
    {
      auto opened = SqliteSettingsStore::Open(storeFile.string());
      ASSERT_TRUE(opened) << opened.GetError().message;
      Progress(*opened.Value()).Set(Progress::Money, 25);
      ASSERT_TRUE(opened.Value()->Save());
    }  // NOTE: no SQLite connection may be open across fork(); the child opens its own.
    PlaceStage(0, "OneGroup");
    // The child reports through this pipe, so the parent kills it at a known point and not after a
    // guessed delay.
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(ready[0]);
      // Holds the last stage reached: F before the store opens, S before the scene loads, M once
      // it has loaded, and R when the label is still below 25 + 40 = 65.
      char answer = 'F';
      if (auto opened = SqliteSettingsStore::Open(storeFile.string())) {
        // Done before the scene loads, so the controller reads its 25 from this file.
        engine.SetSettings(std::move(opened).Value());
        answer = 'S';
        if (engine.Scenes().LoadScene("CarGame")) {
          answer = 'M';
          Frames(1);
          Game().AddMoney(40);
          Frames(c.framesBeforeTheQuit);
          // Only a quit inside the roll-up says anything: the label must not have arrived yet.
          if (Game().Money() < 65) answer = 'R';
        }
      }
      (void)!::write(ready[1], &answer, 1);
      // The child must not return into the test runner or close its store in an orderly way; it
      // waits here for the kill.
      for (;;) ::pause();
    }
    ::close(ready[1]);
    char answer = 0;
    // Blocks until the child answers. The parent has closed its own write end, so a child that
    // dies early gives 0 bytes instead of a hang.
    const ssize_t got = ::read(ready[0], &answer, 1);
    ::kill(child, SIGKILL);
    int status = 0;
    // Waiting makes sure the child is gone before its file is reopened; the checks on its answer
    // come later, so their failure leaves no process behind.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ::close(ready[0]);
    ASSERT_EQ(got, 1);
    ASSERT_EQ(answer, 'R') << "the child did not reach the middle of the roll-up (F: no store, S: no scene, "
                              "M: the label had arrived)";
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

    auto reopened = SqliteSettingsStore::Open(storeFile.string());
    ASSERT_TRUE(reopened) << reopened.GetError().message;
    EXPECT_EQ(Progress(*reopened.Value()).Get(Progress::Money), 65)
        << "the reward is stored before the label counts";
  }
}

TEST_F(GameControllerTest, HapticPulseHonoursTheSwitch) {
  PlaceStage(0, "OneGroup");
  LoadGame();
  Game().HpaTic(HapticPattern::Success);
  // The switch changes in the settings between pulses without a reload, so HpaTic has to look it
  // up on each call.
  Progress(engine.Settings()).Set(Progress::Haptic, 1);
  Game().HpaTic(HapticPattern::Success);
  Progress(engine.Settings()).Set(Progress::Haptic, 0);
  Game().HpaTic(HapticPattern::Success);
  EXPECT_EQ(Haptic().Played(), (std::vector<int>{static_cast<int>(HapticPattern::Success), 1}));
}

TEST(GameControllerRuns, SecondLaunchSendsNoFirstRunReport) {
  // Each launch is a fresh engine over the same stored data.
  Engine engine;
  test::RecordingAnalytics analytics;
  // Marks the first run as done, the state the first test finds after a fresh install; it must be
  // set before the controller starts.
  Progress(engine.Settings()).Set(Progress::IsFirstExe, 1);
  GameObject& object = engine.GetWorld().CreateObject("GameController");
  object.AddComponent<GameController>();
  engine.Tick(1.0 / 60);
  EXPECT_EQ(Progress(engine.Settings()).Get(Progress::IsFirstExe), 1);
  EXPECT_TRUE(analytics.clears.empty());
}

}  // namespace
}  // namespace sa
