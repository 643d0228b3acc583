/*
 * Checks the small pieces that react to targets: the phase counter of kill scripts, the target
 * manager's arming and counters, the handler that hides an object, and the start script that poses
 * the agent. The fixture loads TwoPhases into slot 0, so the counters start from a real stage. The
 * tests then call the pieces directly instead of playing that stage.
 */
#include <gtest/gtest.h>

#include "core/DieEventHandler.h"
#include "support/SpineFixture.h"

namespace sa {
namespace {

class TargetHooksTest : public test::SpineFixture {
 protected:
  void SetUp() override {
    PlaceStage(0, "TwoPhases");
    LoadGame();
  }
};

/// Reaches the protected phase counter the way a kill script does.
class CountWriter : public KillEvent {
 public:
  // Does nothing, so the counter moves only when a test calls Write.
  void OnEvent() override {}
  void Write(int value) { SetCount(value); }
  int Read() const { return Count(); }
};

TEST_F(TargetHooksTest, WritingANonZeroCountFillsTheNextRoundMarker) {
  CountWriter& writer = engine.GetWorld().CreateObject("Writer").AddComponent<CountWriter>();
  // Writing 1 and then 2 takes the round from 0 to 1 and on to 2. The zero between them changes
  // the counter but leaves the round where it was.
  writer.Write(1);
  EXPECT_EQ(writer.Read(), 1);
  EXPECT_EQ(Stages().round, 1);
  writer.Write(0);
  EXPECT_EQ(Stages().round, 1) << "zero only stores";
  writer.Write(2);
  EXPECT_EQ(Stages().round, 2);
  writer.GetGameObject().SetActive(false);
  EXPECT_EQ(writer.Read(), 0) << "a deactivated stage starts again at phase 0";
}

TEST_F(TargetHooksTest, ArmingAnEmptyGroupStillReturnsPlayToNormal) {
  GameObject& empty = engine.GetWorld().CreateObject("Empty");
  GameObject& prop = engine.GetWorld().CreateObject("Prop");
  Targets().interactionTarget = &prop;
  Targets().lastDeadTarget = &prop;
  // Time scale, state and both target fields are all set away from normal first, so that each
  // reset done by OnTarget can be seen.
  engine.GetTime().SetTimeScale(0.3f);
  Game().state = PlayerState::Move;
  // The group has no children, so nothing is armed, yet the resets still have to happen.
  Targets().OnTarget(empty);
  EXPECT_EQ(Game().state, PlayerState::Game);
  EXPECT_FLOAT_EQ(engine.GetTime().TimeScale(), 1.0f);
  EXPECT_EQ(Targets().GetLastTarget(), nullptr);
}

TEST_F(TargetHooksTest, LastTargetPrefersTheProp) {
  GameObject& prop = engine.GetWorld().CreateObject("Prop");
  GameObject& target = engine.GetWorld().CreateObject("Target");
  Targets().interactionTarget = &prop;
  Targets().lastDeadTarget = &target;
  EXPECT_EQ(Targets().GetLastTarget(), &prop);
  Targets().interactionTarget = nullptr;
  EXPECT_EQ(Targets().GetLastTarget(), &target);
}

TEST_F(TargetHooksTest, CountersMoveTogetherOnADeath) {
  const int before = Targets().targetCount;
  Targets().Death();
  EXPECT_EQ(Targets().targetCount, before - 1);
  EXPECT_EQ(Targets().dieCount, 1);
  EXPECT_EQ(Targets().totalDieCount, 1);
  Targets().ResetDieCount();
  EXPECT_EQ(Targets().dieCount, 0);
  // TwoPhases counts four lives and one death leaves three, yet after CountReset the stage counts
  // as clear.
  Targets().CountReset();
  EXPECT_TRUE(Targets().IsClear());
  EXPECT_EQ(Targets().totalDieCount, 0);
}

TEST_F(TargetHooksTest, DieEventHandlerHidesItsObject) {
  GameObject& off = engine.GetWorld().CreateObject("Off");
  DieEventHandler& handler = engine.GetWorld().CreateObject("Handler").AddComponent<DieEventHandler>();
  handler.OnEvent();  // nothing set: nothing happens
  handler.offObject = &off;
  handler.OnEvent();
  EXPECT_FALSE(off.ActiveSelf());
}

TEST_F(TargetHooksTest, DefaultStartEventPosesTheAgentOnEveryRetry) {
  GameObject& agent = *engine.GetWorld().Find("Player");
  EXPECT_TRUE(math::ApproxEqual(agent.GetTransform().LocalPosition(), {1, 0, -4}));
  EXPECT_NEAR(agent.GetTransform().LocalEulerAngles().y, 90.0f, 1e-3f);
  // Moved well away, so that the check below passes only if the retry really poses the agent
  // again.
  agent.GetTransform().SetLocalPosition({9, 9, 9});
  Stages().ReTry();
  EXPECT_TRUE(math::ApproxEqual(agent.GetTransform().LocalPosition(), {1, 0, -4}));
}

}  // namespace
}  // namespace sa
