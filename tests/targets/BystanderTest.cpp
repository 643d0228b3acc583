/*
 * Checks what a shot bystander does to the stage and how a retry undoes it. Calling Death() by
 * hand stands in for the bullet; the tests then let game time run and read the stage, the
 * counters, the ragdoll and the armed target next to it.
 */
#include <gtest/gtest.h>

#include "TargetsFixture.h"
#include "targets/PeopleController.h"
#include "targets/TargetController.h"

namespace sa::test {
namespace {

using BystanderTest = TargetsFixture;

TEST_F(BystanderTest, ShootingABystanderFailsTheStageAndHoldsEveryShot) {
  Play("Bystander");
  auto& bystander = At<PeopleController>("Group1/Bystander");
  auto& shooter = At<TargetController>("Group1/Shooter");
  EXPECT_EQ(Targets().targetCount, 1) << "a bystander is never counted";
  EXPECT_FALSE(Ragdolled(*bystander.ragdoll));

  bystander.Death();
  EXPECT_TRUE(StageFailed());
  EXPECT_TRUE(Ragdolled(*bystander.ragdoll));
  EXPECT_EQ(Targets().targetCount, 1);
  EXPECT_EQ(Targets().totalDieCount, 0);
  EXPECT_FLOAT_EQ(TimeScale(), Utility::DefualtTimeScale) << "time goes on at its scale";

  Seconds(3);  // the shooter's gauge is full after 2 s
  ASSERT_TRUE(shooter.gauge);
  EXPECT_FLOAT_EQ(shooter.gauge->Value(), 1.0f);
  // curveX is set when a target gets ready to fire, so a 0 after the gauge has filled shows that
  // this step was held back.
  EXPECT_EQ(shooter.curveX, 0) << "a full gauge no longer gets a target ready";
  // Called by hand to cover a firing animation that was already under way when the stage failed.
  shooter.Fire();
  EXPECT_EQ(InUse("MonsterBullet"), 0) << "nor does the firing moment shoot";
}

TEST_F(BystanderTest, RetryPutsTheBystanderBackOnItsFeet) {
  Play("Bystander");
  auto& bystander = At<PeopleController>("Group1/Bystander");
  const Vec3 start = bystander.GetTransform().LocalPosition();
  bystander.animator->SetEnabled(false);  // as the killing bullet does
  bystander.Death();
  // Gives physics time to move the loose parts, so the retry has a disturbed body to restore.
  Seconds(0.5f);
  bystander.GetTransform().SetLocalPosition(start + Vec3(1, 0, 1));

  Stages().ReTry();
  Frames(1);
  EXPECT_FALSE(StageFailed());
  EXPECT_TRUE(bystander.animator->IsEnabled());
  const Vec3 back = bystander.GetTransform().LocalPosition();
  EXPECT_NEAR(glm::length(back - start), 0, 1e-4);
  // Parts left to physics would pull against the animator, so they must be frozen again.
  for (const Ref<Rigidbody>& part : bystander.ragdoll->ragdoolRigidbody) {
    EXPECT_TRUE(part->IsKinematic());
    EXPECT_FALSE(part->UseGravity());
  }
}

}  // namespace
}  // namespace sa::test
