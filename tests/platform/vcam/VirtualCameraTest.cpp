/*
 * Drives VirtualCamera frame by frame in a small CameraWorld and compares the position and
 * rotation it works out with values computed by hand. The body part places the camera at an offset
 * from its follow target, and the aim part turns it towards a tracked point; most tests switch one
 * off to measure the other. A change to a target or a setting shows in State() after the next
 * frame. Damping is expected to be exponential: after t seconds with time constant T, a share
 * exp(-t/T) of the gap is left.
 */
#include <gtest/gtest.h>

#include <cmath>

#include <glm/geometric.hpp>

#include "CameraWorld.h"

namespace sa {
namespace {

using test::CameraWorld;

void ExpectNear(const Vec3& actual, const Vec3& expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// The clamp is needed because rounding can lift the dot product of two unit vectors slightly above
// 1, where acos gives NaN. Neither vector may be zero, as it could not be normalized.
float AngleBetween(const Vec3& a, const Vec3& b) {
  return std::acos(std::clamp(glm::dot(glm::normalize(a), glm::normalize(b)), -1.0f, 1.0f)) * math::RadToDeg;
}

class VirtualCameraTest : public ::testing::Test {
 protected:
  // Builds a camera that moves but does not aim. A new camera already has a follow body, so its
  // settings can be overwritten without choosing a kind first.
  VirtualCamera& Follower(const FollowBody& body) {
    auto& camera = rig.world.CreateObject("Follower").AddComponent<VirtualCamera>();
    camera.SetAimKind(AimKind::DoNothing);
    *camera.GetFollowBody() = body;
    camera.SetFollow(&target);
    return camera;
  }
  // The counterpart of Follower: the camera stays at the given position and turns towards the
  // target. Without a body nothing else moves it, so expected angles can be worked out from that
  // fixed point.
  VirtualCamera& Looker(const Vec3& position, const TrackedAim& aim) {
    GameObject& object = rig.world.CreateObject("Looker");
    object.GetTransform().SetPosition(position);
    auto& camera = object.AddComponent<VirtualCamera>();
    camera.SetBodyKind(BodyKind::DoNothing);
    *camera.GetTrackedAim() = aim;
    camera.SetLookAt(&target);
    return camera;
  }
  Vec3 Forward(const VirtualCamera& camera) const { return camera.State().rotation * math::Forward; }

  // Must stay declared above target, whose initializer creates an object in this world; members
  // are initialized in the order of declaration.
  CameraWorld rig;
  GameObject& target = rig.world.CreateObject("Target");
};

TEST_F(VirtualCameraTest, RigidFollowKeepsTheOffsetInTheBindingFrame) {
  struct Case {
    FollowBinding binding;
    Vec3 expected;
  };
  // Target at (3, 0, 4), pitched 30° and turned 90°; offset (0, 2, -5).
  const Case cases[] = {
      {FollowBinding::World, {3, 2, -1}},
      {FollowBinding::TargetHeading, {-2, 2, 4}},
      {FollowBinding::Target, {-0.33013f, 4.23205f, 4}},
  };
  // World adds the offset as it is: (3, 0, 4) + (0, 2, -5) = (3, 2, -1). TargetHeading applies the
  // 90° turn alone, so 5 behind becomes 5 towards -x: (3 - 5, 2, 4). Target applies the pitch as
  // well: 30° turns the offset into about (0, 4.232, -3.330), and the turn then makes it (-3.330,
  // 4.232, 0) before the target's position is added.
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.binding));
    // A world of its own for each case, so no camera starts from where the previous one ended.
    CameraWorld local;
    GameObject& followed = local.world.CreateObject("Target");
    followed.GetTransform().SetPosition({3, 0, 4});
    followed.GetTransform().SetEulerAngles({30, 90, 0});
    auto& camera = local.world.CreateObject("Camera").AddComponent<VirtualCamera>();
    camera.SetAimKind(AimKind::DoNothing);
    *camera.GetFollowBody() = {
        .followOffset = {0, 2, -5}, .binding = c.binding, .positionDamping = {0, 0, 0}};
    camera.SetFollow(&followed);
    local.Frame();
    // The result must be in both places: the state the camera reports and the transform of its
    // object.
    ExpectNear(camera.State().position, c.expected);
    ExpectNear(camera.GetTransform().Position(), c.expected);

    // With zero damping a moved target is caught up with in a single frame, in whichever frame the
    // offset is bound.
    followed.GetTransform().Translate({1, 1, 1}, Space::World);
    local.Frame();
    ExpectNear(camera.State().position, c.expected + Vec3(1, 1, 1));
  }
}

// Each frame leaves exp(-step/T) of the gap, and over n frames these factors multiply to
// exp(-n*step/T), which depends on the elapsed time alone. The same 0.5 s is therefore run as 10,
// 5 and 2 frames and must end at the same place. A plain linear blend by step/T would give a
// different result for each step.
TEST_F(VirtualCameraTest, DampedFollowClosesAnExponentialShareOfTheGapWhateverTheFrameRate) {
  constexpr float TimeConstant = 0.5f;
  for (const float step : {0.05f, 0.1f, 0.25f}) {
    SCOPED_TRACE(step);
    CameraWorld local;
    GameObject& followed = local.world.CreateObject("Target");
    auto& camera = local.world.CreateObject("Camera").AddComponent<VirtualCamera>();
    camera.SetAimKind(AimKind::DoNothing);
    *camera.GetFollowBody() = {.followOffset = {0, 0, -5},
                               .binding = FollowBinding::World,
                               .positionDamping = {TimeConstant, TimeConstant, TimeConstant}};
    camera.SetFollow(&followed);
    local.Frame(step);
    ExpectNear(camera.State().position, {0, 0, -5});  // the first frame places it outright

    followed.GetTransform().SetPosition({10, 0, 0});
    // Rounded, not truncated: the float quotient of 0.5 and 0.05 may come out just below 10, and a
    // lost frame would spoil the expected share.
    const int perTimeConstant = static_cast<int>(std::lround(TimeConstant / step));
    local.Frames(perTimeConstant, step);
    EXPECT_NEAR(camera.State().position.x, 10 * (1 - std::exp(-1.0f)), 1e-3f);  // about 63%
    // Two more time constants make three in all since the target moved, hence exp(-3) below.
    local.Frames(2 * perTimeConstant, step);
    EXPECT_NEAR(camera.State().position.x, 10 * (1 - std::exp(-3.0f)), 1e-3f);  // about 95%
    // The target moved along x, so there is no gap to close on z and the offset must hold there.
    EXPECT_NEAR(camera.State().position.z, -5, 1e-4f);
  }
}

TEST_F(VirtualCameraTest, EachAxisDampsOnItsOwn) {
  VirtualCamera& camera =
      Follower({.followOffset = {0, 0, 0}, .binding = FollowBinding::World, .positionDamping = {0, 0.5f, 2}});
  rig.Frame();
  target.GetTransform().SetPosition({4, 4, 4});
  // The five frames amount to 0.5 s. Undamped x arrives at 4, y with a constant of 0.5 s reaches 4
  // * (1 - exp(-1)), about 2.53, and z with 2 s reaches 4 * (1 - exp(-0.25)), about 0.88.
  rig.Frames(5);
  EXPECT_NEAR(camera.State().position.x, 4, 1e-4f);
  EXPECT_NEAR(camera.State().position.y, 4 * (1 - std::exp(-1.0f)), 1e-3f);
  EXPECT_NEAR(camera.State().position.z, 4 * (1 - std::exp(-0.25f)), 1e-3f);
}

TEST_F(VirtualCameraTest, ActivationAndSnapSkipTheDamping) {
  // A time constant of 5 s is so slow that arriving within one frame can only mean the damping was
  // skipped.
  VirtualCamera& camera =
      Follower({.followOffset = {0, 1, 0}, .binding = FollowBinding::World, .positionDamping = {5, 5, 5}});
  rig.Frame();
  // Being switched off and on again makes the next frame count as a first one: the camera is
  // placed outright at the target's new position.
  camera.GetGameObject().SetActive(false);
  target.GetTransform().SetPosition({20, 0, 0});
  camera.GetGameObject().SetActive(true);
  rig.Frame();
  ExpectNear(camera.State().position, {20, 1, 0});

  target.GetTransform().SetPosition({-20, 0, 0});
  rig.Frame();
  // One frame of 0.1 s closes about 2% of the 40 units, which leaves the camera near x = 19.
  EXPECT_GT(camera.State().position.x, 15) << "damped: far from the new place after one frame";
  // Asks for the jump; the frame that follows carries it out.
  camera.SnapToTargets();
  rig.Frame();
  ExpectNear(camera.State().position, {-20, 1, 0});
}

TEST_F(VirtualCameraTest, YawDampingTurnsTheOffsetAfterTheTargetsHeading) {
  VirtualCamera& camera = Follower({.followOffset = {0, 0, -10},
                                    .binding = FollowBinding::TargetHeading,
                                    .positionDamping = {0, 0, 0},
                                    .yawDamping = 0.5f});
  rig.Frame();
  target.GetTransform().SetEulerAngles({0, 90, 0});
  rig.Frames(5);
  const Vec3 p = camera.State().position;
  // The target sits at the origin, so -p points from the camera to it, and the angle of that
  // direction is the heading the offset has reached. After 0.5 s it should be about 56.9° of the
  // 90°.
  const float heading = std::atan2(-p.x, -p.z) * math::RadToDeg;
  EXPECT_NEAR(heading, 90 * (1 - std::exp(-1.0f)), 0.05f);
  // The offset has to swing round the target at full length. Blending positions instead of angles
  // would cut across the circle and bring the camera closer than 10.
  EXPECT_NEAR(glm::length(p), 10, 1e-3f);
}

TEST_F(VirtualCameraTest, AimLooksAtTheTrackedPoint) {
  struct Case {
    const char* name;
    Vec3 cameraPosition;
    Vec3 targetPosition;
    Vec3 targetEuler;
    Vec3 trackedOffset;
    Vec3 expectedForward;
  };
  // In the last case the target is turned 90°, so its own forward axis is world +x and an offset
  // of 2 along it puts the tracked point at (2, 0, 10).
  const Case cases[] = {
      {"along +x", {0, 0, 0}, {10, 0, 0}, {0, 0, 0}, {0, 0, 0}, {1, 0, 0}},
      {"straight down", {0, 10, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, -1, 0}},
      {"offset above the target",
       {0, 0, 0},
       {0, 0, 10},
       {0, 0, 0},
       {0, 2, 0},
       glm::normalize(Vec3(0, 2, 10))},
      {"offset in the target's axes",
       {0, 0, 0},
       {0, 0, 10},
       {0, 90, 0},
       {0, 0, 2},
       glm::normalize(Vec3(2, 0, 10))},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CameraWorld local;
    GameObject& looked = local.world.CreateObject("Target");
    looked.GetTransform().SetPosition(c.targetPosition);
    looked.GetTransform().SetEulerAngles(c.targetEuler);
    GameObject& object = local.world.CreateObject("Camera");
    object.GetTransform().SetPosition(c.cameraPosition);
    auto& camera = object.AddComponent<VirtualCamera>();
    camera.SetBodyKind(BodyKind::DoNothing);
    camera.GetTrackedAim()->trackedObjectOffset = c.trackedOffset;
    camera.SetLookAt(&looked);
    local.Frame();
    ExpectNear(camera.State().rotation * math::Forward, c.expectedForward);
    ExpectNear(object.GetTransform().Forward(), c.expectedForward);
  }
}

TEST_F(VirtualCameraTest, LookingStraightDownKeepsScreenUpAlongWorldForward) {
  // The view direction is parallel to world up here, so up alone cannot settle the roll. The test
  // pins the choice: the top of the screen points to +z and its right side to +x.
  VirtualCamera& camera = Looker({0, 10, 0}, {});
  rig.Frame();
  ExpectNear(camera.State().rotation * math::Up, {0, 0, 1});
  ExpectNear(camera.State().rotation * math::Right, {1, 0, 0});
}

TEST_F(VirtualCameraTest, LookAtDampingTurnsExponentially) {
  target.GetTransform().SetPosition({0, 0, 10});
  VirtualCamera& camera = Looker({0, 0, 0}, {.lookAtDamping = 0.5f});
  rig.Frame();
  ExpectNear(Forward(camera), {0, 0, 1});
  target.GetTransform().SetPosition({10, 0, 0});
  rig.Frames(5);
  // The target jumps through 90° and the frames add up to one time constant, so exp(-1) of the
  // angle, about 33.1°, is still to be turned.
  EXPECT_NEAR(AngleBetween(Forward(camera), {1, 0, 0}), 90 * std::exp(-1.0f), 0.05f);
}

TEST_F(VirtualCameraTest, WithoutTargetsTheCameraKeepsItsOwnTransform) {
  VirtualCamera& camera =
      Follower({.followOffset = {0, 3, -4}, .binding = FollowBinding::World, .positionDamping = {0, 0, 0}});
  camera.SetAimKind(AimKind::TrackedPoint);
  camera.SetLookAt(&target);
  target.GetTransform().SetPosition({1, 0, 1});
  rig.Frame();
  ExpectNear(camera.State().position, {1, 3, -3});

  camera.SetFollow(nullptr);
  camera.SetLookAt(nullptr);
  // Moved far away after being let go, so a camera still tied to it would show at once.
  target.GetTransform().SetPosition({50, 0, 0});
  // Read before the frame, so the check below compares against the rotation that aiming left
  // behind.
  const Quat heldRotation = camera.GetTransform().Rotation();
  rig.Frame();
  ExpectNear(camera.State().position, {1, 3, -3});  // stays where following left it
  ExpectNear(Forward(camera), heldRotation * math::Forward);

  // With no targets the object's own transform is the source: whatever sets it from outside must
  // be taken over into the state, not overwritten by an older one.
  camera.GetTransform().SetEulerAngles({0, 180, 0});
  camera.GetTransform().SetPosition({0, 1, 0});
  rig.Frame();
  ExpectNear(camera.State().position, {0, 1, 0});
  ExpectNear(Forward(camera), {0, 0, -1});
}

TEST_F(VirtualCameraTest, DoNothingKindsIgnoreTheirTargets) {
  GameObject& object = rig.world.CreateObject("Camera");
  object.GetTransform().SetPosition({5, 5, 5});
  auto& camera = object.AddComponent<VirtualCamera>();
  camera.SetBodyKind(BodyKind::DoNothing);
  camera.SetAimKind(AimKind::DoNothing);
  camera.SetFollow(&target);
  camera.SetLookAt(&target);
  // Following or aiming would show here: the target is at the origin, away from both the camera's
  // place and its view along +z.
  rig.Frame();
  ExpectNear(camera.State().position, {5, 5, 5});
  ExpectNear(Forward(camera), {0, 0, 1});
  // A kind of DoNothing has no settings, so the getters return null; callers must check the kind
  // or the pointer before using it.
  EXPECT_EQ(camera.GetFollowBody(), nullptr);
  EXPECT_EQ(camera.GetTrackedAim(), nullptr);
}

TEST_F(VirtualCameraTest, DestroyedTargetsLeaveTheCameraInPlace) {
  VirtualCamera& camera =
      Follower({.followOffset = {0, 0, -2}, .binding = FollowBinding::World, .positionDamping = {0, 0, 0}});
  target.GetTransform().SetPosition({0, 0, 8});
  rig.Frame();
  rig.world.Destroy(target);
  // Destroy puts the removal off until this flush; after it the camera's reference must test false
  // rather than point at a dead object.
  rig.world.FlushDestroyed();
  EXPECT_FALSE(camera.Follow());
  rig.Frame();
  // The place reached before the loss, (0, 0, 8) + (0, 0, -2), is kept.
  ExpectNear(camera.State().position, {0, 0, 6});
}

}  // namespace
}  // namespace sa
