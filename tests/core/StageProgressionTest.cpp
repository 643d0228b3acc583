/*
 * Follows play through the stages: set-up from stored progress, arming of target groups, phases,
 * clearing, retry and failure. Two numbers run side by side. currentStageNumber is a zero-based
 * slot from 0 to 15, while totalStageNumber is the level, which starts at 1 and keeps growing when
 * late slots are replayed. Stages and stored progress have to be in place before LoadGame, and the
 * tests then step frames because arming and some state changes come with a delay.
 */
#include <gmock/gmock.h>

#include "progress/Progress.h"
#include "support/SpineFixture.h"

namespace sa {
namespace {

using test::CountingEndEvent;
using test::PhaseKillEvent;

// Has no SetUp, because each test picks its own layout and some store progress that LoadGame must
// already find.
class StageProgressionTest : public test::SpineFixture {
 protected:
  // Fills all sixteen slots, which tests need as soon as they move between slots or load a slot
  // other than 0.
  void PlaceAll(const std::string& name) {
    for (int slot = 0; slot < 16; ++slot) PlaceStage(slot, name);
  }
  /// Clears the current stage with the stand-ins' deaths (a boss of two lives takes two hits).
  void KillAll() {
    // Group1/Target2 appears twice because it has two lives in TwoPhases. Paths that the current
    // layout lacks are skipped, so the same list also serves OneGroup.
    for (const char* path : {"Group1/Target1", "Group1/Target2", "Group1/Target2", "Group2/Boss"}) {
      if (GameObject* object = CurrentStage().GetGameObject().FindChild(path)) {
        object->GetComponent<test::StandInTarget>()->Hit();
        Frames(1);
      }
    }
  }
};

// The slot counts from 0 but the path from 1, so slot 9 is still stage 10 in the first folder and
// slot 10 opens the next. Slot 25 lies past two full tens, which gives folder 21~30 and stage 26.
TEST(StagePath, OneFolderPerTenStages) {
  struct Case {
    int slot;
    const char* path;
  };
  for (const Case& c : {Case{0, "1~10/1"}, Case{9, "1~10/10"}, Case{10, "11~20/11"}, Case{19, "11~20/20"},
                        Case{25, "21~30/26"}}) {
    EXPECT_EQ(StageManager::StagePath(c.slot), c.path) << c.slot;
  }
}

// Nothing is stored yet, so the defaults apply: slot 0 and level 1. The state is MenuWait, not
// Menu, until something moves it on.
TEST_F(StageProgressionTest, FreshInstallSetsSlotZeroUpAsLevelOneAndWaitsAtTheTitle) {
  PlaceStage(0, "OneGroup");
  LoadGame();
  EXPECT_EQ(Stages().currentStageNumber, 0);
  EXPECT_EQ(Stages().totalStageNumber, 1);
  EXPECT_EQ(Game().state, PlayerState::MenuWait);
  ASSERT_NE(Stages().CurrentStage(), nullptr);
  EXPECT_EQ(CurrentStage().GetGameObject().Parent()->Name(), "Slot0") << "built from 1~10/1 into its slot";
  EXPECT_EQ(Targets().targetCount, 2);
  EXPECT_TRUE(logLines.Contains("stage: slot 0 set up; waiting in MenuWait"));
  // DefaultStartEvent posed the agent.
  EXPECT_TRUE(
      math::ApproxEqual(engine.GetWorld().Find("Player")->GetTransform().LocalPosition(), {0, 0, -4}));
}

TEST_F(StageProgressionTest, FirstTouchArmsTheFirstGroupAfterTheStartScript) {
  PlaceStage(0, "OneGroup");
  LoadGame();
  Game().state = PlayerState::Menu;
  Stages().StageStart();
  EXPECT_FALSE(TargetAt("Group1/Target1").armed) << "0.01 s later, not at once";
  // A frame lasts 1/60 s, about 0.017 s, so two frames are enough for the 0.01 s delay to run out.
  Frames(2);
  EXPECT_TRUE(TargetAt("Group1/Target1").armed);
  EXPECT_TRUE(TargetAt("Group1/Target2").armed);
  EXPECT_EQ(Game().state, PlayerState::Game);
}

// Group 1 holds three lives, one in Target1 and two in Target2, and the boss adds a fourth. The
// third hit ends phase 0, which fills a round marker and arms group 2 at once. The fourth ends the
// stage.
TEST_F(StageProgressionTest, PhasesArmTheNextGroupFillRoundsAndTheLastDeathRunsTheEndScript) {
  PlaceStage(0, "TwoPhases");
  LoadGame();
  StartStage();
  auto& kill = *CurrentStage().GetGameObject().GetComponent<PhaseKillEvent>();
  TargetAt("Group1/Target1").Hit();
  TargetAt("Group1/Target2").Hit();
  EXPECT_EQ(kill.Phase(), 0) << "the two-life target counts twice";
  EXPECT_FALSE(TargetAt("Group2/Boss").armed);
  TargetAt("Group1/Target2").Hit();
  EXPECT_EQ(kill.Phase(), 1);
  EXPECT_EQ(Stages().round, 1) << "the round marker of phase 0 filled";
  EXPECT_TRUE(TargetAt("Group2/Boss").armed);
  EXPECT_EQ(Targets().totalDieCount, 3);
  TargetAt("Group2/Boss").Hit();
  EXPECT_EQ(Game().state, PlayerState::End);
  // The script is called once per life lost, three times for group 1 and once for the boss.
  EXPECT_EQ(kill.calls, 4) << "the kill script saw the final death first";
  // The victory animation hands over to the end script, which opens the cleared panel.
  EXPECT_TRUE(Stages().IsEndEvent());
  EXPECT_EQ(CurrentStage().GetGameObject().GetComponent<CountingEndEvent>()->calls, 1);
  EXPECT_FLOAT_EQ(engine.GetTime().TimeScale(), 1.0f) << "CheckNextStage reset time";
}

TEST_F(StageProgressionTest, PassSwitchSkipsTheEndScript) {
  PlaceStage(0, "TwoPhases");
  LoadGame();
  // With the switch on, IsEndEvent still answers true, although the end script is never called.
  // Its result alone therefore does not tell whether the script ran.
  Game().pass = true;
  StartStage();
  KillAll();
  EXPECT_TRUE(Stages().IsEndEvent());
  EXPECT_EQ(CurrentStage().GetGameObject().GetComponent<CountingEndEvent>()->calls, 0);
}

TEST_F(StageProgressionTest, StageWithoutEndScriptTellsTheCallerToGoOn) {
  PlaceStage(0, "OneGroup");
  LoadGame();
  StartStage();
  KillAll();
  // False means there was no end script to take over, so the caller has to carry on by itself.
  EXPECT_FALSE(Stages().IsEndEvent());
}

TEST_F(StageProgressionTest, EndStageAdvancesStoresAndAfterTheLastSlotReplaysTenToFifteen) {
  PlaceAll("OneGroup");
  LoadGame();
  // Slot and level advance together, 0 to 1 and 1 to 2, and both are written to the settings right
  // away. The old slot object stays in the scene but is switched off.
  Stages().EndStage();
  EXPECT_EQ(Stages().currentStageNumber, 1);
  EXPECT_EQ(Progress(engine.Settings()).Get(Progress::CurrentStageNumber), 1);
  EXPECT_EQ(Progress(engine.Settings()).Get(Progress::TotalStageNumber), 2);
  EXPECT_EQ(CurrentStage().GetGameObject().Parent()->Name(), "Slot1");
  EXPECT_FALSE(engine.GetWorld().Find("StageController")->FindChild("Slot0")->ActiveSelf());
  // Jumps straight to the last slot with its matching level instead of playing through the slots
  // between.
  Stages().currentStageNumber = 15;
  Stages().totalStageNumber = 16;
  // Clears the last slot 23 times, for levels 17 to 39. The replayed slot is checked as a range
  // from 10 to 15, while the level must match exactly.
  for (int level = 17; level < 40; ++level) {
    Stages().EndStage();
    EXPECT_GE(Stages().currentStageNumber, 10);
    EXPECT_LE(Stages().currentStageNumber, 15);
    EXPECT_EQ(Stages().totalStageNumber, level) << "the level keeps counting";
    Stages().currentStageNumber = 15;  // clear the last slot again
  }
}

TEST_F(StageProgressionTest, StoredSlotPastTheLastOrNegativeIsWrappedWithOneLogLine) {
  struct Case {
    int storedSlot;
    int storedLevel;
    int minSlot, maxSlot;
    int expectedLevel;
  };
  // A slot of 16 or more lands in 10 to 15 and keeps its level, and a negative slot becomes 0. In
  // the last case slot 4 is valid but level -7 is not, so the level is rebuilt as slot plus one,
  // 5.
  for (const Case& c : {Case{16, 17, 10, 15, 17}, Case{-3, 5, 0, 0, 5}, Case{2000000000, 3, 10, 15, 3},
                        Case{4, -7, 4, 4, 5}}) {
    // The cases share one engine, so the previous world has to go before stages are placed again.
    engine.GetWorld().DestroyAll();
    PlaceAll("OneGroup");
    Progress(engine.Settings()).Set(Progress::CurrentStageNumber, c.storedSlot);
    Progress(engine.Settings()).Set(Progress::TotalStageNumber, c.storedLevel);
    // Cleared before loading, so that the count below covers just this case's warnings.
    logLines.Clear();
    LoadGame();
    EXPECT_GE(Stages().currentStageNumber, c.minSlot) << c.storedSlot;
    EXPECT_LE(Stages().currentStageNumber, c.maxSlot) << c.storedSlot;
    EXPECT_EQ(Stages().totalStageNumber, c.expectedLevel) << c.storedSlot;
    EXPECT_NE(Stages().CurrentStage(), nullptr) << "the stage is always set up";
    int warnings = 0;
    // Searching backwards from position 0 can match only at the start of the line, which makes
    // this a prefix test.
    for (const std::string& line : logLines.Lines()) warnings += line.rfind("stage: stored", 0) == 0 ? 1 : 0;
    EXPECT_EQ(warnings, 1) << c.storedSlot;
  }
}

TEST_F(StageProgressionTest, ReviewAtSlotTenAndReminderAtSlotFiveOnEverySetUp) {
  PlaceAll("OneGroup");
  // Both recorders are created before LoadGame, because the load itself sets up slot 5 and asks
  // for the reminder.
  test::RecordingReminder reminder;
  GameObject& reviewObject = engine.GetWorld().CreateObject("RecordingReview");
  auto& review = reviewObject.AddComponent<test::RecordingReview>();
  Progress(engine.Settings()).Set(Progress::CurrentStageNumber, 5);
  LoadGame();
  EXPECT_EQ(reminder.requests, 1);
  // Set by hand to 9 so that EndStage sets up slot 10, where the review is asked for.
  Stages().currentStageNumber = 9;
  Stages().EndStage();
  EXPECT_EQ(review.reviews, 1);
  Stages().PrevStage();  // slot 9
  Stages().EndStage();   // slot 10 again
  EXPECT_EQ(review.reviews, 2);
  // Slot 5 was set up just once, so going back and forth around slot 10 adds no reminder.
  EXPECT_EQ(reminder.requests, 1);
}

TEST_F(StageProgressionTest, RetryAsksForAnInterstitialOnlyAfterLevelFourAndNotOnTen) {
  PlaceAll("OneGroup");
  test::RecordingInterstitials interstitials;
  test::RecordingAnalytics analytics;
  LoadGame();
  struct Case {
    int level;
    int expectedChecks;
  };
  int expected = 0;
  // The counter is cumulative, so the expected totals run 0, 1, 1, 2, 2. Level 10 is above four
  // and still asks for nothing.
  for (const Case& c : {Case{4, 0}, Case{5, 1}, Case{10, 0}, Case{11, 1}, Case{1, 0}}) {
    Stages().totalStageNumber = c.level;
    Stages().ReTry();
    expected += c.expectedChecks;
    EXPECT_EQ(interstitials.checks, expected) << "level " << c.level;
  }
  EXPECT_EQ(analytics.tries.size(), 6u) << "one try at set-up and one per retry";
}

TEST_F(StageProgressionTest, RetryResetsTheStageByDeactivationAndWaitsInMenu) {
  PlaceStage(0, "TwoPhases");
  LoadGame();
  StartStage();
  TargetAt("Group1/Target1").Hit();
  TargetAt("Group1/Target2").Hit();
  TargetAt("Group1/Target2").Hit();
  ASSERT_EQ(CurrentStage().GetGameObject().GetComponent<PhaseKillEvent>()->Phase(), 1);
  // Marked as failed on purpose, to see that the retry clears the flag along with the counters and
  // the phase.
  Stages().currentStageFailed = true;
  Stages().ReTry();
  EXPECT_EQ(Game().state, PlayerState::End);
  // One life in Target1, two in Target2 and one in the boss.
  EXPECT_EQ(Targets().targetCount, 4) << "every life counted again";
  EXPECT_EQ(Targets().totalDieCount, 0);
  EXPECT_EQ(TargetAt("Group1/Target2").hp, 2);
  EXPECT_FALSE(TargetAt("Group2/Boss").armed);
  EXPECT_EQ(CurrentStage().GetGameObject().GetComponent<PhaseKillEvent>()->Phase(), 0);
  EXPECT_FALSE(Stages().currentStageFailed);
  // The retry leaves the state at End and moves to Menu only after a short wait, which 0.12 s
  // covers.
  Seconds(0.12f);
  EXPECT_EQ(Game().state, PlayerState::Menu);
}

TEST_F(StageProgressionTest, RetryCancelsPendingStepsOfTheAbandonedAttempt) {
  PlaceStage(0, "OneGroup");
  LoadGame();
  Game().state = PlayerState::Menu;
  Stages().StageStart();  // arming is still 0.01 s away
  Stages().ReTry();
  // Far longer than the arming delay. If the step from the first attempt were still pending, it
  // would arm the target and switch the state to Game.
  Seconds(0.5f);
  EXPECT_FALSE(TargetAt("Group1/Target1").armed);
  EXPECT_EQ(Game().state, PlayerState::Menu);
}

TEST_F(StageProgressionTest, AfterAFailureKillScriptsStopAndTheStageCannotClear) {
  PlaceStage(0, "TwoPhases");
  LoadGame();
  StartStage();
  // Set before any hit, so all four lives are lost in an attempt that has already failed.
  Stages().currentStageFailed = true;
  auto& kill = *CurrentStage().GetGameObject().GetComponent<PhaseKillEvent>();
  KillAll();
  EXPECT_EQ(kill.calls, 0);
  EXPECT_FALSE(Stages().IsVictory());
  EXPECT_NE(Game().state, PlayerState::End);
}

TEST_F(StageProgressionTest, PrevStageOnSlotZeroDoesNothing) {
  PlaceStage(0, "OneGroup");
  LoadGame();
  Stage* before = Stages().CurrentStage();
  Stages().PrevStage();
  EXPECT_EQ(Stages().currentStageNumber, 0);
  // The same pointer as before shows that the stage was not rebuilt either.
  EXPECT_EQ(Stages().CurrentStage(), before);
}

TEST_F(StageProgressionTest, EmptyTargetHolderIsArmedOnTheFirstFrameItHasAChild) {
  PlaceStage(0, "OneGroup");
  LoadGame();
  GameObject& group = *CurrentStage().GetGameObject().FindChild("Group1");
  GameObject& elsewhere = engine.GetWorld().CreateObject("Elsewhere");
  // Both children are collected before the move, because reparenting the first one shifts the
  // indexes of the rest.
  std::vector<GameObject*> moved = {&group.Child(0), &group.Child(1)};
  for (GameObject* target : moved) target->SetParent(&elsewhere);
  StartStage();
  Frames(5);
  EXPECT_EQ(Game().state, PlayerState::Menu) << "nothing to arm yet";
  // One child is enough to get play going; the other target stays elsewhere.
  moved[0]->SetParent(&group);
  Frames(1);
  EXPECT_EQ(Game().state, PlayerState::Game);
  EXPECT_TRUE(moved[0]->GetComponent<test::StandInTarget>()->armed);
}

}  // namespace
}  // namespace sa
