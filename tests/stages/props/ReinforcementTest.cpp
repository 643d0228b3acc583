/*
 * Sets loads falling in the props yard and walks figures into them, checking who is killed, how a
 * dropped load comes to rest and how a stage reset hangs it up again. Each test starts the yard
 * first, because the lookups by path search the current stage. A drop begins with `OnInteraction`,
 * and the tests then wait for `isUse`, which is false while the load hangs or falls and true once
 * it has landed. That flag divides the two halves of the behaviour: before it a touch kills, after
 * it the load is harmless.
 */
#include <gtest/gtest.h>

#include <string>

#include "PropsFixture.h"
#include "platform/animation/Animator.h"
#include "platform/physics/Rigidbody.h"
#include "stages/Reinforcement.h"
#include "targets/Enemy.h"
#include "targets/People.h"

namespace sa::test {
namespace {

// Chooses the figure that walks and the sign of its death: an enemy's own `isDie`, or the stage
// failing when a bystander dies.
enum class Victim { Target, Bystander };

struct WalkInCase {
  const char* name;
  Victim victim;
  bool landedFirst;  ///< the load was dropped and has come to rest before the walk
};

class ReinforcementWalkIn : public PropsFixture, public ::testing::WithParamInterface<WalkInCase> {};

// The low load hangs with its crate 0.55 to 1.55 above the floor, across a figure's path.
TEST_P(ReinforcementWalkIn, KillsWhatWalksIntoItUntilItHasLanded) {
  const WalkInCase& c = GetParam();
  StartYard();
  // The camera has to be in the manager before the crush, since the shake is read from its noise.
  VirtualCamera& camera = DefaultCamera();
  Reinforcement& load = Yard<Reinforcement>("LowLoad/Load");
  if (c.landedFirst) {
    load.OnInteraction();
    // The wait gives up after 240 frames, so a result of 240 means that the load did not land.
    ASSERT_LT(FramesWhile([&] { return !load.isUse; }, 240), 240) << "lands on the floor";
    Frames(30);
    ASSERT_EQ(load.rb->Constraints(), RigidbodyConstraints::FreezeAll) << "held where it lies";
  }
  const int livesBefore = Targets().targetCount;
  GameObject& body = c.victim == Victim::Target ? Yard<Enemy>("Group1/Walker").GetGameObject()
                                                : Yard<People>("Hostages/Passerby").GetGameObject();
  // Read after the optional drop, so the walk aims at where the crate is now, hanging or landed.
  const Vec3 crate = load.GetGameObject().FindChild("Crate")->GetTransform().Position();
  const auto dead = [&] {
    if (c.victim == Victim::Target) return Yard<Enemy>("Group1/Walker").isDie;
    return Stages().currentStageFailed;
  };
  // The two victims come from opposite sides, 3 units out. At 2 units a second a step is 2/60, so
  // the walk takes about 90 frames, well within the 600 that `Walk` allows.
  body.GetTransform().SetPosition({crate.x + (c.victim == Victim::Target ? 3.0f : -3.0f), 0, crate.z});
  Frames(2);
  // False means the figure got all the way to the crate's centre alive, which is what a landed
  // load must allow.
  const bool killed = Walk(body, {crate.x, 0, crate.z}, 2.0f, dead);

  EXPECT_EQ(killed, !c.landedFirst);
  // A kill switches the animator off, so it stays enabled just in the cases where the load had
  // landed first.
  EXPECT_EQ(body.GetComponent<Animator>()->IsEnabled(), c.landedFirst);
  if (c.victim == Victim::Target) {
    EXPECT_EQ(Targets().targetCount, livesBefore - (killed ? 1 : 0)) << "a counted death";
    // The shake comes with the crush and is over 0.1 s later.
    if (killed) {
      EXPECT_FLOAT_EQ(camera.Noise().amplitudeGain, Reinforcement::CrushShakeAmplitude);
      Seconds(0.2f);
      EXPECT_FLOAT_EQ(camera.Noise().amplitudeGain, 0);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Props, ReinforcementWalkIn,
                         ::testing::Values(WalkInCase{"TargetIntoHangingLoad", Victim::Target, false},
                                           WalkInCase{"BystanderIntoHangingLoad", Victim::Bystander, false},
                                           WalkInCase{"TargetIntoLandedLoad", Victim::Target, true},
                                           WalkInCase{"BystanderIntoLandedLoad", Victim::Bystander, true}),
                         [](const auto& info) { return std::string(info.param.name); });

class ReinforcementDrop : public PropsFixture {};

TEST_F(ReinforcementDrop, FallsOnTheTargetBelowKillsItOnceAndComesToRestOnTheGround) {
  StartYard();
  Reinforcement& load = Yard<Reinforcement>("Crane/Load");
  Enemy& below = Yard<Enemy>("Group1/UnderCrane");
  GameObject& object = load.GetGameObject();
  const int livesBefore = Targets().targetCount;
  Frames(30);
  EXPECT_FALSE(below.isDie) << "hung above its head, the load leaves it alone";

  load.OnInteraction();
  // No frame runs between the call and these checks, so the sound, effect, loosened body and new
  // parent must all come from the call itself.
  EXPECT_EQ(Sounds("Drop").size(), 1u);
  EXPECT_TRUE(load.effect->ActiveSelf());
  EXPECT_FALSE(load.rb->IsKinematic());
  EXPECT_EQ(load.rb->Constraints(), RigidbodyConstraints::None);
  EXPECT_EQ(object.Parent(), &CurrentStage().GetGameObject()) << "let go of by the crane";

  ASSERT_LT(FramesWhile([&] { return !load.isUse; }, 240), 240) << "lands";
  EXPECT_TRUE(below.isDie);
  EXPECT_EQ(below.life, 0) << "one life taken, though the load meets it with two colliders";
  EXPECT_EQ(Targets().targetCount, livesBefore - 1);
  Frames(30);
  // At rest on the striped pad (0.02 high) or on the body it crushed, not through the floor.
  const float crateBottom = object.GetTransform().Position().y - 1.15f;
  // The crate's underside is 1.15 below the load's origin: an origin at 1.17 gives 0.02, the top
  // of the pad. The lower bound leaves 0.05 for sinking in, the upper one leaves room for a body
  // underneath.
  EXPECT_GT(crateBottom, -0.05f);
  EXPECT_LT(crateBottom, 0.6f);
  EXPECT_EQ(load.rb->Constraints(), RigidbodyConstraints::FreezeAll);
}

TEST_F(ReinforcementDrop, ASecondGoOffWhereItLiesDropsAgainButKillsNobody) {
  StartYard();
  Reinforcement& load = Yard<Reinforcement>("LowLoad/Load");
  load.OnInteraction();
  ASSERT_LT(FramesWhile([&] { return !load.isUse; }, 240), 240);
  Frames(20);
  GameObject& walker = Yard<Enemy>("Group1/Walker").GetGameObject();
  const Vec3 crate = load.GetGameObject().FindChild("Crate")->GetTransform().Position();
  // Puts the walker inside the landed crate before the second drop, so the two already overlap
  // when the body turns dynamic.
  walker.GetTransform().SetPosition({crate.x, 0, crate.z});
  Frames(2);

  load.OnInteraction();
  Frames(20);
  EXPECT_EQ(Sounds("Drop").size(), 2u) << "every call plays it";
  EXPECT_FALSE(load.rb->IsKinematic()) << "dynamic again where it lies";
  EXPECT_FALSE(Yard<Enemy>("Group1/Walker").isDie) << "landed, it kills nobody";
}

TEST_F(ReinforcementDrop, RidesTheRoadOnceItTouchesACar) {
  StartYard();
  Reinforcement& load = Yard<Reinforcement>("LowLoad/Load");
  GameObject& car = *CurrentStage().GetGameObject().FindChild("Road/CarRoof");
  const Vec3 crate = load.GetGameObject().FindChild("Crate")->GetTransform().Position();
  // At 0.4 the roof is under the crate's bottom at 0.55 but above the floor, so the falling load
  // meets the car first.
  car.GetTransform().SetPosition({crate.x, 0.4f, crate.z});
  load.OnInteraction();
  // Letting go puts the load directly under the stage, so the wait ends when touching the car
  // gives it another parent.
  ASSERT_LT(
      FramesWhile([&] { return load.GetGameObject().Parent() == &CurrentStage().GetGameObject(); }, 120),
      120);
  EXPECT_EQ(load.GetGameObject().Parent(), CurrentStage().road.Get());
}

TEST_F(ReinforcementDrop, ARetriedStageHasItHangingInPlaceAgain) {
  StartYard();
  Reinforcement& load = Yard<Reinforcement>("Crane/Load");
  GameObject& object = load.GetGameObject();
  GameObject* crane = CurrentStage().GetGameObject().FindChild("Crane");
  // Taken before the drop, as the reset has to undo both the fall and the change of parent.
  const Vec3 hung = object.GetTransform().Position();
  load.OnInteraction();
  ASSERT_LT(FramesWhile([&] { return !load.isUse; }, 240), 240);

  ResetStage();
  EXPECT_EQ(object.Parent(), crane);
  EXPECT_TRUE(math::ApproxEqual(object.GetTransform().Position(), hung));
  EXPECT_TRUE(load.rb->IsKinematic());
  EXPECT_FALSE(load.isUse);
  EXPECT_FALSE(load.effect->ActiveSelf());
  // A load left dynamic by the reset would fall during these frames, which the check straight
  // after the reset could not show.
  Frames(60);
  EXPECT_TRUE(math::ApproxEqual(object.GetTransform().Position(), hung)) << "and stays there";
}

}  // namespace
}  // namespace sa::test
