#include "app/WindowedRunner.h"
#include "platform/ui/UiRect.h"
#include "progress/Progress.h"
#include "support/GameFixture.h"
#include "ui/ShownScreen.h"

namespace sa::test {
namespace {

/// Esc in a window, through the windowed runner's default pause handler, in the real game.
class EscapeKeyTest : public GameFixture {
 protected:
  bool PressEscape() { return app::WindowedRunner::PressPauseControl(engine); }
  bool Showing(UiScreen screen) { return ShownScreen::Now().screen == screen; }
  bool Paused() { return Showing(UiScreen::Pause); }
  bool SettingsOpen() { return Showing(UiScreen::Settings); }
};

TEST_F(EscapeKeyTest, DuringAStagePausesAsTheCornerControlDoes) {
  StoreProgress(4, 0);
  LoadGame();
  StartStage();
  Frames(10);
  ASSERT_TRUE(ShownScreen::Now().cornerPauses);
  EXPECT_TRUE(PressEscape());
  Frames(1);
  EXPECT_TRUE(Paused());
  EXPECT_FALSE(SettingsOpen());
  EXPECT_EQ(TimeScale(), 0.0f);
  EXPECT_EQ(Game().state, PlayerState::Setting);
}

TEST_F(EscapeKeyTest, BeforeTheStageStartsOpensTheSettings) {
  StoreProgress(4, 0);
  LoadGame();
  ASSERT_FALSE(ShownScreen::Now().cornerPauses) << "the corner opens the settings";
  EXPECT_TRUE(PressEscape());
  Frames(1);
  EXPECT_TRUE(SettingsOpen());
  EXPECT_FALSE(Paused());
}

TEST_F(EscapeKeyTest, ClosesTheOpenPanelBeforeItOpensAnother) {
  StoreProgress(4, 0);
  LoadGame();
  // The settings on the title: the first Esc closes them, the second opens them again.
  ASSERT_TRUE(PressEscape());
  Frames(40);
  ASSERT_TRUE(SettingsOpen());
  EXPECT_TRUE(PressEscape());
  Frames(40);
  EXPECT_FALSE(SettingsOpen());
  EXPECT_FALSE(Paused());
  EXPECT_EQ(Game().state, PlayerState::MenuWait);

  // The agents, opened from the title's control: Esc closes them and opens nothing.
  ASSERT_NE(ShownScreen::Now().agents, nullptr);
  Tap(*ShownScreen::Now().agents);
  Frames(40);
  ASSERT_TRUE(Showing(UiScreen::Agents));
  EXPECT_TRUE(PressEscape());
  Frames(40);
  EXPECT_FALSE(Showing(UiScreen::Agents));
  EXPECT_FALSE(SettingsOpen());

  // The pause during the stage: a second Esc resumes it.
  StartStage();
  Frames(10);
  ASSERT_TRUE(PressEscape());
  Frames(1);
  ASSERT_TRUE(Paused());
  EXPECT_TRUE(PressEscape());
  Frames(1);
  EXPECT_FALSE(Paused());
  EXPECT_FALSE(SettingsOpen());
  EXPECT_GT(TimeScale(), 0.0f);
  EXPECT_NE(Game().state, PlayerState::Setting);
}

TEST_F(EscapeKeyTest, DoesNothingWhileATutorialCardCoversTheCornerControl) {
  StoreProgress(1, 0);
  LoadGame();
  StartStage();
  ASSERT_TRUE(Showing(UiScreen::TutorialCard));
  EXPECT_FALSE(PressEscape());
  Frames(1);
  EXPECT_FALSE(Paused());
  EXPECT_FALSE(SettingsOpen());
}

TEST_F(EscapeKeyTest, DoesNothingWithoutTheGamesInterface) {
  EXPECT_FALSE(PressEscape()) << "no scene loaded";
}

// The settings panel shows the vibration switch only where something can vibrate; hiding it
// leaves the stored choice alone.
TEST_F(EscapeKeyTest, SettingsShowTheVibrationSwitchOnlyWhereSomethingCanVibrate) {
  for (const bool canVibrate : {false, true}) {
    SCOPED_TRACE(canVibrate ? "a gamepad with rumble" : "nothing that vibrates");
    engine.SetHaptics(std::make_unique<RecordingHaptics>(canVibrate));
    Progress(engine.Settings()).Set(Progress::Haptic, 1);
    StoreProgress(4, 0);
    LoadGame();
    ASSERT_TRUE(PressEscape());
    Frames(40);
    ASSERT_TRUE(SettingsOpen());
    for (const char* path : {"SettingPanel/Body/Haptic", "SettingPanel/Body/HapticCaption"}) {
      EXPECT_EQ(HudObject(path).IsActiveInHierarchy(), canVibrate) << path;
    }
    EXPECT_TRUE(HudObject("SettingPanel/Body/Sound").IsActiveInHierarchy());
    EXPECT_EQ(Progress(engine.Settings()).Get(Progress::Haptic), 1);
    // No empty row above DONE: it follows the last row shown, and the card ends below it.
    const auto edges = [this](const char* path) {
      const UiRect* rect = HudObject(path).GetComponent<UiRect>();
      EXPECT_NE(rect, nullptr) << path;
      const float y = rect ? rect->AnchoredPosition().y : 0, half = rect ? rect->SizeDelta().y / 2 : 0;
      return std::pair{y - half, y + half};
    };
    const auto lastRow = edges(canVibrate ? "SettingPanel/Body/Haptic" : "SettingPanel/Body/Sound");
    const auto done = edges("SettingPanel/Body/Done");
    const auto card = edges("SettingPanel/Body/Card");
    EXPECT_GT(lastRow.first - done.second, 0);
    EXPECT_LT(lastRow.first - done.second, 100) << "a gap the size of a row above DONE";
    EXPECT_GT(done.first, card.first);
    EXPECT_LT(done.first - card.first, 100) << "the card runs on below DONE";
    engine.GetWorld().DestroyAll();
  }
}

}  // namespace
}  // namespace sa::test
