/*
 * Kills a target that carries a prop and checks that the prop goes off with it, once the rest of
 * the game has taken note of the death. Tests load a stage template with Play and reach its
 * objects by path. Some use RecordingProp, which snapshots the game inside OnInteraction; another
 * uses a real drum and its blast, and one follows only the carrier's walk.
 */
#include <gtest/gtest.h>

#include "MoversFixture.h"
#include "stages/BoomDrumcan.h"
#include "targets/BoomTargetController.h"

namespace sa::test {
namespace {

using BoomTargetTest = MoversFixture;

TEST_F(BoomTargetTest, TheCarriedPropGoesOffAsTheLastStepOfTheDeathAfterTheKillStepAndTheVictoryCheck) {
  struct Case {
    const char* name;
    bool carrierLast;
    int targetCount;
    std::size_t killCalls;
    PlayerState state;
  };
  for (const Case& c : {Case{"another target left", false, 1, 1, PlayerState::Game},
                        Case{"the last target", true, 0, 2, PlayerState::End}}) {
    SCOPED_TRACE(c.name);
    Play("Bomber");
    auto& carrier = At<BoomTargetController>("Group1/Carrier");
    auto& prop = At<RecordingProp>("Group1/Carrier/TestProp");
    // Two targets live at first, so killing the other one beforehand makes the carrier's death
    // take the count from 1 to 0 on the second kill call.
    if (c.carrierLast) At<TargetController>("Group1/Other").Death();
    EXPECT_EQ(prop.goneOff, 0);

    carrier.Death();
    // No frame runs in between, so Death itself must set the prop off. Until then seen holds only
    // its defaults, such as a targetCount of -1.
    ASSERT_EQ(prop.goneOff, 1);
    EXPECT_TRUE(prop.seen.carrierDead) << "the carrier was already dead";
    EXPECT_EQ(prop.seen.targetCount, c.targetCount) << "its death was counted";
    EXPECT_EQ(prop.seen.killCalls, c.killCalls) << "the kill step had run";
    EXPECT_EQ(prop.seen.state, c.state) << "the victory check had run";

    carrier.Death();  // a blast or a load that hits the body again
    EXPECT_EQ(prop.goneOff, 1) << "a dead carrier sets nothing off";
    // Clears this round's objects so that the next case's Play loads into an empty world.
    engine.GetWorld().DestroyAll();
  }
}

TEST_F(BoomTargetTest, ACarrierWalksToItsSpotAndStandsThere) {
  Play("Bomber");
  auto& carrier = At<BoomTargetController>("Group1/Carrier");
  GameSeconds(1);
  EXPECT_TRUE(carrier.IsWalking());
  EXPECT_TRUE(carrier.animator->IsInState("Walk")) << "its gauge's start sets it walking";
  EXPECT_NEAR(carrier.GetTransform().Position().z, 7, 0.05f);
  GameSeconds(1.5);
  EXPECT_FALSE(carrier.IsWalking());
  EXPECT_NEAR(carrier.GetTransform().Position().z, 6, 1e-3f);
  GameSeconds(0.5);
  EXPECT_TRUE(carrier.animator->IsInState("Idle")) << "arrived, it no longer walks on the spot";
  EXPECT_LT(carrier.GetTransform().Forward().z, -0.99f) << "it keeps the heading of its walk";
}

TEST_F(BoomTargetTest, TheCarriersOwnDrumBlowsUpOnItsBackWhenItDiesAndTakesTheTargetBesideIt) {
  Play("CarrierWithDrum");
  auto& carrier = At<BoomTargetController>("Group1/Carrier");
  auto& drum = At<BoomDrumcan>("Group1/Carrier/Pelvis/Chest/Drum");
  ASSERT_EQ(carrier.boom.Get(), &drum) << "the prefab's carrier carries its drum";
  EXPECT_EQ(Targets().targetCount, 3) << "a carried drum is no target of its own";
  const Vec3 back = drum.GetTransform().Position();
  EXPECT_GT(back.y, 1.1f) << "on its back, above the waist";

  carrier.Death();
  EXPECT_TRUE(drum.isUse);
  Frames(2);
  EXPECT_TRUE(At<TargetController>("Group1/Near").isDie) << "within the blast";
  EXPECT_FALSE(At<TargetController>("Group1/Far").isDie) << "beyond it";
  EXPECT_EQ(Targets().targetCount, 1);
}

TEST_F(BoomTargetTest, RetryMakesTheCarriedPropReadyAgain) {
  Play("Bomber");
  auto& carrier = At<BoomTargetController>("Group1/Carrier");
  auto& prop = At<RecordingProp>("Group1/Carrier/TestProp");
  // RecordingProp's OnInteraction leaves isUse alone; without this line the check after the retry
  // would hold trivially.
  prop.isUse = true;  // as a prop that went off marks itself
  carrier.Death();
  Stages().ReTry();
  Frames(1);
  EXPECT_FALSE(prop.isUse);
  EXPECT_FALSE(carrier.isDie);
}

}  // namespace
}  // namespace sa::test
