/*
 * Sends the windowed runner's pause press to the loaded game and checks which panel it opens.
 * During a stage it pauses, before the start it opens the settings, and under a tutorial card or
 * without a scene it reports false. The getters go through panel instances, so they are used only
 * after LoadGame.
 */
#include "GameFixture.h"
#include "app/WindowedRunner.h"
#include "ui/PausePanel.h"
#include "ui/SettingPanel.h"
#include "ui/TutorialPanel.h"

namespace sa::test {
namespace {

/// Esc in a window, through the windowed runner's default pause handler, in the real game.
class EscapeKeyTest : public GameFixture {
 protected:
  bool PressEscape() { return app::WindowedRunner::PressPauseControl(engine); }
  bool Paused() { return PausePanel::Instance()->isOpen; }
  bool SettingsOpen() { return SettingPanel::Instance()->isOn; }
};

TEST_F(EscapeKeyTest, DuringAStagePausesAsTheCornerControlDoes) {
  StoreProgress(4, 0);
  LoadGame();
  StartStage();
  Frames(10);
  // Confirms the corner control has changed its role before the press relies on it.
  ASSERT_EQ(MenuUiController::Instance()->settingType, SettingType::Puase);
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
  ASSERT_EQ(MenuUiController::Instance()->settingType, SettingType::Setting);
  EXPECT_TRUE(PressEscape());
  Frames(1);
  EXPECT_TRUE(SettingsOpen());
  EXPECT_FALSE(Paused());
}

TEST_F(EscapeKeyTest, DoesNothingWhileATutorialCardCoversTheCornerControl) {
  StoreProgress(1, 0);
  LoadGame();
  StartStage();
  ASSERT_TRUE(TutorialPanel::Instance()->isPanelOpen);
  EXPECT_FALSE(PressEscape());
  // One frame more, so that a panel opened with a delay would show.
  Frames(1);
  EXPECT_FALSE(Paused());
  EXPECT_FALSE(SettingsOpen());
}

TEST_F(EscapeKeyTest, DoesNothingWithoutTheGamesInterface) {
  EXPECT_FALSE(PressEscape()) << "no scene loaded";
}

}  // namespace
}  // namespace sa::test
