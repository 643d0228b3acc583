/*
 * Checks how a rigid body answers forces, explosions, constraints, sleep, teleports and switches
 * between kinematic and dynamic. Most tests start from one 2 kg box at the origin without gravity,
 * act on it, run fixed steps of 0.02 s and compare position or velocity with a value worked out by
 * hand. Impulses and velocity changes can be read back at once, while continuous forces need a
 * step to act. Tests that need gravity switch it on themselves.
 */
#include <gmock/gmock.h>

#include <cmath>

#include "PhysicsFixture.h"
#include "platform/time/Time.h"

namespace sa {
namespace {

using test::PhysicsTest;

/// One box of 2 kg floating in a world without gravity.
class RigidbodyTest : public PhysicsTest {
 protected:
  void SetUp() override {
    // Gravity is off so that only what a test applies can move the box, and zero angular drag
    // keeps a spin constant. The closing step means each test starts with a body that has already
    // been simulated.
    physics.SetGravity(Vec3(0));
    GameObject& object = Box("Body", {0, 0, 0});
    body = &object.AddComponent<Rigidbody>(RigidbodyDef{.mass = 2, .angularDrag = 0});
    physics.Step(Dt);
  }
  Vec3 Position() const { return body->GetTransform().Position(); }

  Rigidbody* body = nullptr;
};

struct ExplosionCase {
  float distance;
  float expectedSpeed;  ///< force 100, radius 5, impulse on 2 kg: 50 · (1 − d/5)
};

class ExplosionFalloffTest : public RigidbodyTest, public ::testing::WithParamInterface<ExplosionCase> {};

TEST_P(ExplosionFalloffTest, SpeedFallsLinearlyToZeroAtTheRadiusAlongTheLineFromTheCentre) {
  const ExplosionCase& c = GetParam();
  const Vec3 direction = glm::normalize(Vec3(3, 0, 4));
  // The centre is put behind the body, so the push must point along the direction. At distance 2.5
  // the speed is 100 · (1 − 0.5) / 2 = 25. At 0.5 the centre lies inside the unit box and the
  // speed is still reduced to 45, so the falloff is measured to the body's centre, not to its
  // surface.
  body->AddExplosionForce(100, -direction * c.distance, 5, 0, ForceMode::Impulse);
  const Vec3 v = body->Velocity();
  EXPECT_NEAR(glm::length(v), c.expectedSpeed, 1e-3f);
  // At or beyond the radius the velocity is zero and has no direction to normalize.
  if (c.expectedSpeed > 0) {
    EXPECT_NEAR(glm::dot(glm::normalize(v), direction), 1, 1e-5f);
  }
}

INSTANTIATE_TEST_SUITE_P(Distances, ExplosionFalloffTest,
                         ::testing::Values(ExplosionCase{0.5f, 45}, ExplosionCase{1, 40},
                                           ExplosionCase{2.5f, 25}, ExplosionCase{4, 10},
                                           ExplosionCase{4.9f, 1}, ExplosionCase{5, 0}, ExplosionCase{6, 0},
                                           ExplosionCase{50, 0}));

TEST_F(RigidbodyTest, ExplosionUpwardsModifierLowersTheApparentCentre) {
  // The modifier of 1 moves the centre down to (-2, -1, 0) for the direction only, so the push
  // goes along (2, 1, 0) and y is half of x. The strength still uses the real distance of 2: 50 ·
  // 0.6 = 30.
  body->AddExplosionForce(100, {-2, 0, 0}, 5, 1, ForceMode::Impulse);
  const Vec3 v = body->Velocity();
  EXPECT_NEAR(glm::length(v), 50 * (1 - 2.0f / 5), 1e-3f);
  EXPECT_NEAR(v.y / v.x, 0.5f, 1e-4f);
}

TEST_F(RigidbodyTest, ExplosionWithoutRadiusPushesAtFullForceAtAnyDistance) {
  // A radius of 0 turns the falloff off: 40 units away the body still gets 100 / 2 = 50.
  body->AddExplosionForce(100, {0, 0, -40}, 0, 0, ForceMode::Impulse);
  EXPECT_NEAR(body->Velocity().z, 50, 1e-3f);
}

TEST_F(RigidbodyTest, ExplosionForceInForceModeActsOverOneStep) {
  // With no mode given the push is a continuous force: 100 · 0.8 over 0.02 s on 2 kg gives 0.8.
  body->AddExplosionForce(100, {-1, 0, 0}, 5);
  physics.Step(Dt);
  EXPECT_NEAR(body->Velocity().x, 100 * 0.8f * Dt / 2, 1e-4f);
}

struct ForceCase {
  ForceMode mode;
  float expectedSpeed;  ///< after one step, for 10 along x on 2 kg
};

class ForceModeTest : public RigidbodyTest, public ::testing::WithParamInterface<ForceCase> {};

TEST_P(ForceModeTest, ModeDecidesHowTheVectorChangesVelocity) {
  body->AddForce({10, 0, 0}, GetParam().mode);
  physics.Step(Dt);
  EXPECT_NEAR(body->Velocity().x, GetParam().expectedSpeed, 1e-4f);
}

// Only Force and Acceleration scale with the step, and only Force and Impulse divide by the mass,
// giving 0.1, 0.2, 5 and 10.
INSTANTIATE_TEST_SUITE_P(Modes, ForceModeTest,
                         ::testing::Values(ForceCase{ForceMode::Force, 10 * PhysicsTest::Dt / 2},
                                           ForceCase{ForceMode::Acceleration, 10 * PhysicsTest::Dt},
                                           ForceCase{ForceMode::Impulse, 10.0f / 2},
                                           ForceCase{ForceMode::VelocityChange, 10}));

struct FreezeCase {
  const char* name;
  RigidbodyConstraints constraints;
  Vec3 push;   ///< velocity change along world axes
  Vec3 moves;  ///< 1 where the body must move, 0 where it must not
};

class FreezeTest : public RigidbodyTest, public ::testing::WithParamInterface<FreezeCase> {};

TEST_P(FreezeTest, FrozenAxesDoNotMoveUnderAPush) {
  const FreezeCase& c = GetParam();
  body->SetConstraints(c.constraints);
  body->AddForce(c.push, ForceMode::VelocityChange);
  // Half a second at 3 units per second carries a free axis about 1.5 units, well over the 0.1
  // asked for. A frozen axis must stay at exactly zero, without any drift.
  Steps(25);
  for (int axis = 0; axis < 3; ++axis) {
    if (c.moves[axis] > 0)
      EXPECT_GT(std::abs(Position()[axis]), 0.1f) << "axis " << axis;
    else
      EXPECT_EQ(Position()[axis], 0.0f) << "axis " << axis;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Axes, FreezeTest,
    ::testing::Values(FreezeCase{"PositionX", RigidbodyConstraints::FreezePositionX, {3, 0, 3}, {0, 0, 1}},
                      FreezeCase{
                          "PositionYZ",
                          RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezePositionZ,
                          {3, 3, 3},
                          {1, 0, 0}},
                      FreezeCase{"Rotation", RigidbodyConstraints::FreezeRotation, {3, 3, 3}, {1, 1, 1}},
                      FreezeCase{"All", RigidbodyConstraints::FreezeAll, {3, 3, 3}, {0, 0, 0}}),
    [](const ::testing::TestParamInfo<FreezeCase>& info) { return std::string(info.param.name); });

TEST_F(RigidbodyTest, FrozenRotationKeepsTheBodyUnturned) {
  body->SetConstraints(RigidbodyConstraints::FreezeRotationX | RigidbodyConstraints::FreezeRotationZ);
  // Only the turn about y is left, at 90 degrees per second. It does not tilt the box, so its up
  // axis must stay vertical.
  body->SetAngularVelocity({90, 90, 90});
  Steps(10);
  EXPECT_NEAR(body->AngularVelocity().x, 0, 1e-4f);
  EXPECT_NEAR(body->AngularVelocity().y, 90, 1e-2f);
  EXPECT_NEAR(body->AngularVelocity().z, 0, 1e-4f);
  const Vec3 up = body->GetTransform().Up();
  EXPECT_NEAR(up.y, 1, 1e-5f);
}

TEST_F(RigidbodyTest, FixedStepHookStepsByTheClocksFixedDelta) {
  Time time;
  time.SetFixedDeltaTime(0.01f);
  body->SetVelocity({1, 0, 0});
  // The distance must come from the clock's 0.01 s; the fixture's own step would give 0.02.
  physics.OnFixedStep(time);
  EXPECT_NEAR(Position().x, 0.01f, 1e-6f);
}

TEST_F(RigidbodyTest, GravityActsOnlyWhileUsed) {
  physics.SetGravity({0, -10, 0});
  body->SetUseGravity(false);
  Steps(50);
  EXPECT_EQ(Position().y, 0.0f);
  body->SetUseGravity(true);
  // The fall starts from rest, as the unused gravity left no velocity behind. The sum gives -10 ·
  // 0.0004 · 1275 = -5.1, where the continuous formula would give -5.
  Steps(50);
  // Semi-implicit Euler over 50 steps of 0.02 s: g·dt²·n(n+1)/2.
  EXPECT_NEAR(Position().y, -10 * Dt * Dt * 50 * 51 / 2, 1e-3f);
}

TEST_F(RigidbodyTest, DragDecaysVelocityExponentiallyPerSecond) {
  body->SetDrag(1);
  body->SetVelocity({4, 0, 0});
  Steps(50);
  // One second at drag 1 leaves 4 / e, about 1.472. Scaling by 1 − 0.02 each step would give about
  // 1.457, which the tolerance rejects.
  EXPECT_NEAR(body->Velocity().x, 4 * std::exp(-1.0f), 1e-3f);
}

TEST_F(RigidbodyTest, SleepingBodyStaysUntilWokenOrPushed) {
  physics.SetGravity({0, -10, 0});
  body->Sleep();
  EXPECT_TRUE(body->IsSleeping());
  Steps(20);
  EXPECT_EQ(Position().y, 0.0f);
  body->WakeUp();
  EXPECT_FALSE(body->IsSleeping());
  // Twenty steps of free fall cover about 0.84 units, so the limit of 0.5 leaves some room.
  Steps(20);
  EXPECT_LT(Position().y, -0.5f);
  body->Sleep();
  // The push alone must wake the body, at once and before any step.
  body->AddForce({0, 0, 5}, ForceMode::VelocityChange);
  EXPECT_FALSE(body->IsSleeping());
}

TEST_F(RigidbodyTest, SettingTheTransformTeleportsADynamicBodyKeepingItsVelocity) {
  body->SetVelocity({1, 0, 0});
  Steps(5);
  body->GetTransform().SetPosition({10, 0, 0});
  // The step continues from the new place with the old velocity: 10 + 0.02. The jump itself must
  // not be turned into speed.
  Steps(1);
  EXPECT_NEAR(Position().x, 10 + Dt, 1e-4f);
  EXPECT_NEAR(body->Velocity().x, 1, 1e-5f);
}

TEST_F(RigidbodyTest, VelocityAndForcesSetWhileInactiveApplyWhenActiveAgain) {
  body->GetGameObject().SetActive(false);
  body->SetVelocity({2, 0, 0});
  // The force is held while the object is inactive and acts in the first step afterwards: 100 ·
  // 0.02 / 2 = 1 along z. The velocity can be read back straight away.
  body->AddForce({0, 0, 100}, ForceMode::Force);
  EXPECT_EQ(body->Velocity().x, 2.0f);
  body->GetGameObject().SetActive(true);
  physics.Step(Dt);
  EXPECT_NEAR(body->Velocity().x, 2, 1e-5f);
  EXPECT_NEAR(body->Velocity().z, 100 * Dt / 2, 1e-4f);
}

TEST_F(RigidbodyTest, KinematicBodyFollowsItsTransformAndPushesADynamicOne) {
  body->SetKinematic(true);
  GameObject& crate = Box("Crate", {1.5f, 0, 0});
  Rigidbody& crateBody = crate.AddComponent<Rigidbody>();
  // Moving 0.05 per step makes 2.5 units per second. The faces touch at frame 10, when the body's
  // centre reaches 0.5.
  for (int frame = 1; frame <= 20; ++frame) {
    body->GetTransform().SetPosition({0.05f * static_cast<float>(frame), 0, 0});
    physics.Step(Dt);
  }
  EXPECT_EQ(Position().x, 1.0f);
  EXPECT_NEAR(body->Velocity().x, 0.05f / Dt, 1e-3f);
  // With the body at 1 its front face is at 1.5, so a crate pushed clear has its centre at 2; the
  // limit allows 0.1 of overlap.
  EXPECT_GT(crate.GetTransform().Position().x, 1.9f);
  EXPECT_GT(crateBody.Velocity().x, 1.0f);
  // Forces mean nothing to a kinematic body.
  body->AddForce({100, 0, 0}, ForceMode::Impulse);
  EXPECT_NEAR(body->Velocity().x, 0.05f / Dt, 1e-3f);
}

TEST_F(RigidbodyTest, SwitchingToDynamicLetsTheBodyFall) {
  body->SetKinematic(true);
  physics.SetGravity({0, -10, 0});
  Steps(10);
  EXPECT_EQ(Position().y, 0.0f);
  body->SetKinematic(false);
  body->WakeUp();
  Steps(10);
  EXPECT_LT(Position().y, -0.05f);
}

TEST_F(RigidbodyTest, DynamicChildWritesItsPoseAsLocalValuesUnderItsParent) {
  GameObject& parent = Object("Parent", {5, 1, 0});
  parent.GetTransform().SetLocalRotation(math::AngleAxis(90, math::Up));
  parent.GetTransform().SetLocalScale(Vec3(2));
  GameObject& child = Box("Child", {5, 1, 3});
  // The child keeps its world position of (5, 1, 3) when it is attached, and the expected x and z
  // depend on that.
  child.SetParent(&parent);
  Rigidbody& childBody = child.AddComponent<Rigidbody>();
  childBody.SetVelocity({0, -1, 0});
  Steps(50);
  // Hides the fixture's member of the same name for the rest of this test.
  const Vec3 world = child.GetTransform().Position();
  EXPECT_NEAR(world.x, 5, 1e-4f);
  EXPECT_NEAR(world.y, 0, 1e-4f);
  EXPECT_NEAR(world.z, 3, 1e-4f);
  EXPECT_NEAR(glm::length(world - childBody.WorldCenterOfMass()), 0, 1e-4f);
  // In world space the child ends 1 below its parent, which the parent's scale of 2 turns into a
  // local -0.5.
  EXPECT_NEAR(child.GetTransform().LocalPosition().y, -0.5f, 1e-4f);
}

TEST_F(PhysicsTest, AnAnimatedLimbOnTheFloorThatTurnsToARagdollLandsOnIt) {
  // While kinematic it meets nothing solid, so the pair is kept out of Bullet's pair cache;
  // switched to dynamic it must meet the floor at once, not fall through it.
  physics.SetGravity({0, -10, 0});
  Floor();
  GameObject& limb = Box("Limb", {0, 0.6f, 0}, Vec3(1));
  Rigidbody& body = limb.AddComponent<Rigidbody>(RigidbodyDef{.isKinematic = true, .useGravity = false});
  Steps(10);
  // Leaves a gap of 0.02 between the limb's lower face and the floor, so contact comes almost as
  // soon as it turns dynamic.
  limb.GetTransform().SetPosition({0, 0.52f, 0});
  Steps(2);
  body.SetKinematic(false);
  body.SetUseGravity(true);
  body.WakeUp();
  // In 1.2 seconds a limb that missed the floor would be about 7 units below it, so resting at
  // half its height shows that the contact was made.
  Steps(60);
  EXPECT_NEAR(limb.GetTransform().Position().y, 0.5f, 0.05f);
}

}  // namespace
}  // namespace sa
