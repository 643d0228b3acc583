/*
 * Checks when the failure panel opens, what it shows and how a retry puts it back. Fail marks the
 * stage as failed and asks the HUD for the panel, with a flag for a hostage's death that decides
 * whether the reason card appears. The tests then wait out the fades before they read an alpha or
 * tap the button.
 */
#include <gmock/gmock.h>

#include "HudFixture.h"
#include "core/Utility.h"

namespace sa {
namespace {

class FailedPanelTest : public test::HudFixture {
 protected:
  void Fail(bool isHostageDie) {
    Stages().currentStageFailed = true;
    Hud().PanelOpen(PanelType::Failed, isHostageDie);
  }
  GameObject& ReasonCard() { return HudObject("FailedPanel/ReasonBacking"); }
};

TEST_F(FailedPanelTest, TheHostageExplanationShowsOnlyForTheFailureThatKilledAHostage) {
  LoadWith("OneGroup");
  StartStage();
  Utility::SetTimeScale(Utility::slowTimeScale);
  Fail(true);
  EXPECT_EQ(Game().state, PlayerState::Ui);
  EXPECT_FLOAT_EQ(TimeScale(), 1) << "a failure in slow motion ends it";
  Seconds(1.2f);
  ASSERT_TRUE(Failed().GetGameObject().ActiveSelf());
  EXPECT_TRUE(ReasonCard().ActiveSelf());
  EXPECT_FLOAT_EQ(Alpha(ReasonCard()), 1);
  EXPECT_FLOAT_EQ(Alpha(HudObject("FailedPanel/ReasonBacking/Reason")), 1);
  EXPECT_FLOAT_EQ(Alpha(HudObject("FailedPanel/Banner")), 1);
  EXPECT_EQ(Failed().level->GetText(), "1");
  EXPECT_NEAR(Hud().fadePaenl->Alpha(), 0.6f, 1e-4f);

  // The tap comes after the 1.2 s wait because the button rests at scale 0 while the panel is
  // closed and has to grow in first; the retry takes it back to 0.
  Tap(Failed().button->GetGameObject());
  Seconds(1);
  EXPECT_FALSE(Failed().GetGameObject().ActiveSelf()) << "the retry reset the stage and closed the panel";
  EXPECT_FALSE(ReasonCard().ActiveSelf());
  EXPECT_FLOAT_EQ(Alpha(ReasonCard()), 0);
  EXPECT_FLOAT_EQ(ScaleX(Failed().button->GetGameObject()), 0);

  // A second failure in the same scene, so a card left over from the hostage's death would show up
  // here.
  StartStage();
  Fail(false);
  Seconds(1.2f);
  EXPECT_TRUE(Failed().GetGameObject().ActiveSelf());
  EXPECT_FALSE(ReasonCard().ActiveSelf()) << "the player's own death needs no explanation";
  EXPECT_FLOAT_EQ(Alpha(HudObject("FailedPanel/Banner")), 1);
}

TEST_F(FailedPanelTest, ADeathAfterTheClearDoesNotOpenTheFailurePanel) {
  LoadWith("OneGroup");
  StartStage();
  ClearWith({"Group1/Target1", "Group1/Target2"});
  ASSERT_TRUE(Cleared().isOpen);
  Hud().PanelOpen(PanelType::Failed, true);
  Seconds(1);
  EXPECT_FALSE(Failed().GetGameObject().ActiveSelf());
  EXPECT_TRUE(Cleared().isOpen);
}

}  // namespace
}  // namespace sa
