/*
 * Tests the game controller's stored state: money, the agent gauge, the first-run flag and the
 * haptic switch. Most tests write settings, load the scene, call the controller and then compare
 * the settings with what it shows. The order matters, because the stored values are read when the
 * controller is created.
 */
#include <gtest/gtest.h>

#include "SpineFixture.h"
#include "platform/device/Haptics.h"

namespace sa {
namespace {

class GameControllerTest : public test::SpineFixture {
 protected:
  // The cast is unchecked and relies on the test's engine holding the recording implementation.
  RecordingHaptics& Haptic() { return static_cast<RecordingHaptics&>(engine.GetHaptics()); }
};

TEST_F(GameControllerTest, FreshInstallReadsZeroMoneyAndAnEmptyGaugeAndReportsTheFirstRunOnce) {
  PlaceStage(0, "OneGroup");
  // Created before the scene loads, so that it is there for a report sent during the first frame.
  test::RecordingAnalytics analytics;
  LoadGame();
  Frames(3);
  EXPECT_EQ(analytics.clears, std::vector<int>{0}) << "one first-run report";
  EXPECT_EQ(Game().Money(), 0);
  EXPECT_FLOAT_EQ(Game().newAgentGague, 0.0f);
  EXPECT_EQ(engine.Settings().GetInt("IsFirstExe"), 1);
  EXPECT_EQ(engine.TargetFrameRate(), 60);
}

TEST_F(GameControllerTest, StoredValuesAreReadAtCreation) {
  engine.Settings().SetInt("Money", 150);
  engine.Settings().SetFloat("NewAgent", 0.35f);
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
  EXPECT_EQ(engine.Settings().GetInt("Money"), 60) << "stored at once";
  EXPECT_EQ(Game().Money(), 100) << "the shown money rolls";
  EXPECT_TRUE(engine.Routines().IsRunning(Game().moneyRoutine));
  // Halfway through the half second the value must lie strictly between 100 and 60. The 0.3
  // seconds that follow bring the total to 0.55, just past the end.
  Seconds(0.25f);
  EXPECT_GT(Game().Money(), 60);
  EXPECT_LT(Game().Money(), 100);
  Seconds(0.3f);
  EXPECT_EQ(Game().Money(), 60);
  EXPECT_FALSE(engine.Routines().IsRunning(Game().moneyRoutine)) << "the label routine ends with the tween";
}

TEST_F(GameControllerTest, QuitDuringTheRollUpLosesNothing) {
  PlaceStage(0, "OneGroup");
  LoadGame();
  Game().AddMoney(40);
  Frames(3);
  engine.Tweens().KillAll();  // what a quit mid-roll-up leaves behind
  EXPECT_EQ(engine.Settings().GetInt("Money"), 40);
}

TEST_F(GameControllerTest, HapticPulseHonoursTheSwitch) {
  PlaceStage(0, "OneGroup");
  LoadGame();
  Game().HpaTic(HapticPattern::Success);
  engine.Settings().SetInt("Haptic", 1);
  Game().HpaTic(HapticPattern::Success);
  engine.Settings().SetInt("Haptic", 0);
  Game().HpaTic(HapticPattern::Success);
  // The three calls ran with the switch unset, at 1 and at 0. The whole record is compared, so a
  // surplus pulse fails too.
  EXPECT_EQ(Haptic().Played(), (std::vector<int>{static_cast<int>(HapticPattern::Success), 1}));
}

TEST(GameControllerRuns, SecondLaunchSendsNoFirstRunReport) {
  // Each launch is a fresh engine over the same stored data.
  Engine engine;
  test::RecordingAnalytics analytics;
  // Must be stored before the controller is added below.
  engine.Settings().SetInt("IsFirstExe", 1);
  GameObject& object = engine.GetWorld().CreateObject("GameController");
  object.AddComponent<GameController>();
  engine.Tick(1.0 / 60);
  EXPECT_EQ(engine.Settings().GetInt("IsFirstExe"), 1);
  EXPECT_TRUE(analytics.clears.empty());
}

}  // namespace
}  // namespace sa
