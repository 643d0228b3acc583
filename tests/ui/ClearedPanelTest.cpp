/*
 * Plays small stages to their end and checks what the cleared panel shows, pays and stores. Tests
 * that need a stored game write it before loading, then start the stage, clear it by naming the
 * targets hit, and step time through the panel's animation. The reward is ten per life taken plus
 * bonuses, and the gauge for the next agent decides which way out is offered. Money is checked in
 * the stored progress, since that is what the next session reads.
 */
#include <gmock/gmock.h>

#include "HudFixture.h"
#include "progress/Progress.h"
#include "ui/NewAgentPanel.h"
#include "ui/SkinController.h"

namespace sa {
namespace {

class ClearedPanelTest : public test::HudFixture {
 protected:
  /// A stored game at level `level` (slot level − 1) with the new-agent gauge at `gauge`.
  void StoreProgress(int level, float gauge) {
    Progress(engine.Settings()).Set(Progress::TotalStageNumber, level);
    Progress(engine.Settings()).Set(Progress::CurrentStageNumber, level - 1);
    Progress(engine.Settings()).Set(Progress::NewAgent, gauge);
  }
  std::string Shown(const Ref<Text>& text) { return text->GetText(); }
};

TEST_F(ClearedPanelTest, FourKillsOnLevelTwoPayFortyOrTripleAndFillTheGaugeFromThirtyFiveToSeventy) {
  StoreProgress(2, 0.35f);
  LoadWith("FourKills");
  StartStage();
  ClearWith({"Group1/Target1", "Group1/Target2", "Group1/Target3", "Group1/Target4"});
  SuccessedPennel& panel = Cleared();
  ASSERT_TRUE(panel.isOpen);
  EXPECT_EQ(Game().uiType, UiType::NextStage);
  EXPECT_EQ(Shown(panel.getMoney), "40");
  EXPECT_EQ(Shown(panel.getTripleMoney), "120");
  EXPECT_EQ(Shown(panel.currentStage), "2");
  EXPECT_EQ(Shown(panel.percentage), "35%");
  // The stored gauge already has its new value while the label still shows the old one; only the
  // picture is animated.
  EXPECT_FLOAT_EQ(Progress(engine.Settings()).Get(Progress::NewAgent), 0.70f)
      << "stored as soon as the panel opens";
  EXPECT_EQ(Progress(engine.Settings()).Get(Progress::TotalStageNumber), 3);
  EXPECT_EQ(Progress(engine.Settings()).Get(Progress::CurrentStageNumber), 2);
  EXPECT_EQ(Targets().totalDieCount, 0);

  // Still inside the wait of 0.8 s.
  Seconds(0.7f);
  EXPECT_EQ(Shown(panel.percentage), "35%") << "the gauge waits 0.8 s before it fills";
  // Now 1.7 s after the clear: the wait and the filling are over, but the plain control is not up
  // yet.
  Seconds(1.0f);
  EXPECT_EQ(Shown(panel.percentage), "70%");
  EXPECT_FLOAT_EQ(panel.gague->Value(), 0.70f);
  EXPECT_TRUE(panel.nextRVMissionBtn->ActiveSelf())
      << "the triple offer stays on a stage that does not fill the gauge";
  EXPECT_FALSE(panel.nextMissionBtn->ActiveSelf()) << "the plain control follows the gauge";
  // At 2.5 s the plain control has appeared and finished growing to its scale of 0.8.
  Seconds(0.8f);
  EXPECT_TRUE(panel.nextMissionBtn->ActiveSelf());
  EXPECT_NEAR(ScaleX(*panel.nextMissionBtn), 0.8f, 1e-4f);
  EXPECT_FLOAT_EQ(Alpha(HudObject("ClearedPanel/Body/Reward")), 1);

  // Read after the panel opened, so the difference is what the tap itself pays.
  const int before = Game().money;
  Tap(*panel.nextMissionBtn);
  EXPECT_EQ(Progress(engine.Settings()).Get(Progress::Money), before + 40)
      << "the plain control pays the plain reward";
  EXPECT_FALSE(panel.isOpen);
  Seconds(1);
  EXPECT_EQ(Stages().totalStageNumber, 3) << "the fade to black ends in the next stage";
  EXPECT_FALSE(panel.defaultPanel->ActiveSelf());
}

TEST_F(ClearedPanelTest, TheTripleRewardPaysThreeTimesTheShownReward) {
  StoreProgress(2, 0.35f);
  LoadWith("FourKills");
  StartStage();
  ClearWith({"Group1/Target1", "Group1/Target2", "Group1/Target3", "Group1/Target4"});
  const int before = Game().money;
  // Calls the payout directly in place of a tap on the offer's control.
  Cleared().GetTripleMoney();
  EXPECT_EQ(Progress(engine.Settings()).Get(Progress::Money), before + 120);
}

TEST_F(ClearedPanelTest, ABossStagePaysThreeHundredOnTopOfTenPerLifeTaken) {
  StoreProgress(4, 0);
  LoadWith("BossStage");
  StartStage();
  // The boss is listed five times because one entry takes one life. With two guards that makes
  // seven lives: 7 x 10 + 300 = 370, and 1110 for the triple.
  ClearWith({"Group1/Guard1", "Group1/Guard2", "Group1/Boss", "Group1/Boss", "Group1/Boss", "Group1/Boss",
             "Group1/Boss"});
  EXPECT_EQ(Shown(Cleared().getMoney), "370");
  EXPECT_EQ(Shown(Cleared().getTripleMoney), "1110");
}

TEST_F(ClearedPanelTest, TheEmojiBonusIsPaidWithTheRewardAndThenCleared) {
  StoreProgress(2, 0.35f);
  LoadWith("FourKills");
  StartStage();
  // Set after the start and before the clear, since the reward is worked out as the panel opens:
  // 40 + 30 = 70.
  Cleared().bonusMoney = 30;
  ClearWith({"Group1/Target1", "Group1/Target2", "Group1/Target3", "Group1/Target4"});
  EXPECT_EQ(Shown(Cleared().getMoney), "70");
  EXPECT_EQ(Cleared().bonusMoney, 0);
}

// Level 3 from 0.70 fills the gauge to 1.05: no triple offer, and the new agent unless every
// skin is already owned.
class FullGaugeTest : public ClearedPanelTest {
 protected:
  // Clears level 3 and runs time until the gauge has filled, so callers see the panel after it has
  // chosen between the new agent and the next control.
  NewAgentPanel& ClearLevelThree(bool everySkinOwned) {
    StoreProgress(3, 0.70f);
    LoadWith("FourKills");
    NewAgentPanel& agents = *NewAgentPanel::Instance();
    // The skins are marked as owned after loading, when the controller can tell how many there
    // are, and before the clear that depends on them.
    if (everySkinOwned) {
      for (int skin = 0; skin < SkinController::Instance()->SkinCount(); ++skin)
        Progress(engine.Settings()).SetSkinFlag(skin, 1);
    }
    StartStage();
    ClearWith({"Group1/Target1", "Group1/Target2", "Group1/Target3", "Group1/Target4"});
    EXPECT_FALSE(Cleared().nextRVMissionBtn->ActiveSelf());
    // 0.70 + 0.35 is stored as it comes, while the label below stops at 100%.
    EXPECT_FLOAT_EQ(Progress(engine.Settings()).Get(Progress::NewAgent), 1.05f)
        << "the stored gauge is not clamped";
    Seconds(2.5f);
    EXPECT_EQ(Shown(Cleared().percentage), "100%");
    return agents;
  }
};

TEST_F(FullGaugeTest, OpensTheNewAgentPanelWhileSomeSkinIsNotOwned) {
  const NewAgentPanel& agents = ClearLevelThree(false);
  EXPECT_TRUE(agents.IsOpen());
  EXPECT_FALSE(Cleared().nextMissionBtn->ActiveSelf());
  EXPECT_FALSE(Cleared().allSkin->GetGameObject().ActiveSelf());
}

// The plain next control never shows when the new-agent panel takes over, so the shown reward is
// paid as the panel opens, once, and leaving through the new-agent panel pays nothing more.
TEST_F(FullGaugeTest, PaysTheShownRewardOnceWhenTheNewAgentPanelTakesOver) {
  // Taken before the level is played, so a payment made while the panel opens is included in the
  // difference.
  const int before = Progress(engine.Settings()).Get(Progress::Money);
  NewAgentPanel& agents = ClearLevelThree(false);
  ASSERT_TRUE(agents.IsOpen());
  EXPECT_EQ(Shown(Cleared().getMoney), "40");
  EXPECT_EQ(Progress(engine.Settings()).Get(Progress::Money), before + 40);
  // Leaves by the new-agent panel; the second that follows lets the fade end, so a late second
  // payment would be noticed.
  agents.Next();
  Seconds(1);
  EXPECT_EQ(Progress(engine.Settings()).Get(Progress::Money), before + 40);
  EXPECT_EQ(Stages().totalStageNumber, 4);
}

TEST_F(FullGaugeTest, LeavesThePlainRewardToTheNextControlWhenEverySkinIsOwned) {
  const int before = Progress(engine.Settings()).Get(Progress::Money);
  ClearLevelThree(true);
  // Nothing is paid on opening here, because the plain control is going to show and pays when
  // tapped.
  EXPECT_EQ(Progress(engine.Settings()).Get(Progress::Money), before);
  Tap(*Cleared().nextMissionBtn);
  EXPECT_EQ(Progress(engine.Settings()).Get(Progress::Money), before + 40);
}

TEST_F(FullGaugeTest, ShowsTheNextControlAndTheAllSkinsTextWhenEverySkinIsOwned) {
  const NewAgentPanel& agents = ClearLevelThree(true);
  EXPECT_FALSE(agents.IsOpen());
  EXPECT_TRUE(Cleared().nextMissionBtn->ActiveSelf());
  EXPECT_TRUE(Cleared().allSkin->GetGameObject().ActiveSelf());
}

TEST_F(ClearedPanelTest, LeavingShowsAnInterstitialOnlyAfterLevelThreeAndNeverOnLevelTen) {
  struct Case {
    int level;
    int checks;
  };
  LoadWith("OneGroup");
  test::RecordingInterstitials interstitials;
  for (const Case& c : {Case{3, 0}, Case{4, 1}, Case{10, 0}, Case{11, 1}}) {
    SCOPED_TRACE(c.level);
    interstitials.checks = 0;
    // The level is written straight into the stage controller, so the rule can be tried at levels
    // 3, 4, 10 and 11 without playing up to them.
    Stages().totalStageNumber = c.level;
    Cleared().Next();
    EXPECT_EQ(interstitials.checks, c.checks);
  }
}

}  // namespace
}  // namespace sa
