#include <gtest/gtest.h>

#include "PropsFixture.h"
#include "platform/physics/Rigidbody.h"
#include "stages/InteractionButton.h"
#include "stages/Reinforcement.h"
#include "targets/Enemy.h"

namespace sa::test {
namespace {

class InteractionButtonTest : public PropsFixture {
 protected:
  /// Fires a shot along `path` and lets it fly `frames` frames.
  void Shoot(std::vector<Vec3> path, int frames = 30) {
    SetPath(std::move(path));
    Player().Fire();
    Frames(frames);
  }
};

// The button stands on a post to the agent's right, 1.05 above the floor, facing it; its
// myInteraction is the crane's load, hung above the head of a target.
TEST_F(InteractionButtonTest, AShotDropsTheLoadItNamesAndASecondShotDoesNothing) {
  StartYard();
  InteractionButton& button = Yard<InteractionButton>("Button");
  Reinforcement& load = Yard<Reinforcement>("Crane/Load");
  const std::vector<Vec3> acrossTheButton{{1.5f, GunHeight, -2}, {1.5f, GunHeight, 0}};
  std::size_t pulses = Pulses();

  Shoot(acrossTheButton);
  EXPECT_TRUE(button.isUse);
  EXPECT_TRUE(button.effect->ActiveSelf());
  EXPECT_EQ(Sounds("Break").size(), 1u);
  EXPECT_EQ(Targets().interactionTarget.Get(), &button.GetGameObject());
  EXPECT_EQ(Pulses(), pulses + 2) << "the shot's and the fresh prop's";
  EXPECT_FALSE(load.rb->IsKinematic()) << "the load was let go";
  EXPECT_EQ(Sounds("Drop").size(), 1u);
  ASSERT_LT(FramesWhile([&] { return !load.isUse; }, 240), 240);
  EXPECT_TRUE(Yard<Enemy>("Group1/UnderCrane").isDie) << "and it fell on the target below";

  Targets().interactionTarget = nullptr;
  pulses = Pulses();
  Shoot(acrossTheButton);
  EXPECT_EQ(Sounds("Break").size(), 1u);
  EXPECT_EQ(Sounds("Drop").size(), 1u) << "the load is not set off again";
  EXPECT_EQ(Targets().interactionTarget.Get(), nullptr) << "a used prop is not recorded";
  EXPECT_EQ(Pulses(), pulses + 1) << "only the shot's";
}

// The rope's knot names the loose rope end as its rbObject and the load as its myInteraction.
TEST_F(InteractionButtonTest, CuttingTheRopeLetsItsEndFallAndDropsTheLoad) {
  StartYard();
  InteractionButton& knot = Yard<InteractionButton>("Rope/Knot");
  Rigidbody& end = Yard<Rigidbody>("Rope/Knot/RopeEnd");
  Reinforcement& load = Yard<Reinforcement>("Rope/Load");
  const float endHeight = end.GetGameObject().GetTransform().Position().y;
  ASSERT_TRUE(end.IsKinematic());

  const Vec3 at = knot.GetTransform().Position();
  Shoot({{-1.2f, GunHeight, 0}, {at.x, GunHeight, at.z}, {at.x - 0.6f, GunHeight, at.z + 2}}, 45);
  EXPECT_TRUE(knot.isUse);
  EXPECT_FALSE(end.IsKinematic());
  EXPECT_EQ(end.Constraints(), RigidbodyConstraints::None);
  EXPECT_LT(end.GetGameObject().GetTransform().Position().y, endHeight - 0.2f) << "the loose end falls";
  EXPECT_FALSE(load.rb->IsKinematic());
  EXPECT_EQ(Sounds("Drop").size(), 1u);
}

}  // namespace
}  // namespace sa::test
