/*
 * Checks when the physics lets bodies fall asleep. A jointed figure dropped on the floor must be
 * wholly awake at first and wholly asleep once it has had time to settle, while a lone ball that
 * drifts or spins slowly must never be put to sleep. Each test builds its own scene with default
 * settings and advances it in fixed steps of 0.02 s, so 50 steps make one second.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include <string>
#include <vector>

#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterJoint.h"
#include "platform/physics/HingeJoint.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/scene/World.h"

namespace sa {
namespace {

constexpr float Dt = 0.02f;

/// A world whose physics uses `settings`, with a floor whose top is at y = 0.
struct RestScene {
  explicit RestScene(const PhysicsSettings& settings) : physics(world, settings) {
    GameObject& floor = world.CreateObject("Floor");
    floor.GetTransform().SetPosition({0, -0.5f, 0});
    floor.AddComponent<BoxCollider>(BoxColliderDef{.size = {40, 1, 40}});
  }
  void Steps(int count) {
    for (int i = 0; i < count; ++i) physics.Step(Dt);
  }

  // Must stay declared before the physics, which is constructed from it.
  World world;
  PhysicsWorld physics;
};

/// A limp figure as a ragdoll is made: a heavy trunk, and on each side an upper arm, a forearm
/// and a light hand, joined by cone-twist and hinge joints, dropped flat on the floor.
std::vector<Rigidbody*> Figure(World& world, float height) {
  std::vector<Rigidbody*> bodies;
  GameObject& trunk = world.CreateObject("Trunk");
  trunk.GetTransform().SetPosition({0, height, 0});
  trunk.AddComponent<BoxCollider>(BoxColliderDef{.size = {0.4f, 0.2f, 0.6f}});
  bodies.push_back(&trunk.AddComponent<Rigidbody>(RigidbodyDef{.mass = 12}));
  for (const float side : {-1.0f, 1.0f}) {
    // Both arms start again from the trunk; within an arm, each link is joined to the one before
    // it.
    Rigidbody* previous = bodies.front();
    // The inner end of the next link, starting at the trunk's side face (half of 0.4). On the
    // right it runs 0.2, 0.5, 0.78, which puts the link centres at 0.35, 0.64 and 0.83.
    float x = side * 0.2f;
    const struct {
      const char* name;
      float length, radius, mass;
    } links[] = {{"Upper", 0.3f, 0.05f, 2}, {"Fore", 0.28f, 0.04f, 1.2f}, {"Hand", 0.1f, 0.04f, 0.3f}};
    int index = 0;
    for (const auto& link : links) {
      GameObject& object = world.CreateObject(std::string(link.name) + (side < 0 ? "L" : "R"));
      object.GetTransform().SetPosition({x + side * link.length / 2, height, 0.2f});
      object.AddComponent<CapsuleCollider>(CapsuleColliderDef{
          .radius = link.radius, .height = link.length + 2 * link.radius, .direction = CapsuleDirection::X});
      Rigidbody& body = object.AddComponent<Rigidbody>(RigidbodyDef{.mass = link.mass});
      // The link's inner end in its own space, where it meets the previous body. It points towards
      // the trunk, hence the minus sign.
      const Vec3 anchor{-side * link.length / 2, 0, 0};
      // Links 0 and 2, the upper arm and the hand, get a cone-twist joint; link 1, the forearm,
      // gets a hinge limited to 90 degrees either way.
      if (index++ % 2 == 0) {
        object.AddComponent<CharacterJoint>(CharacterJointDef{.connectedBody = previous, .anchor = anchor});
      } else {
        object.AddComponent<HingeJoint>(HingeJointDef{.connectedBody = previous,
                                                      .anchor = anchor,
                                                      .axis = {0, 1, 0},
                                                      .useLimits = true,
                                                      .minAngle = -90,
                                                      .maxAngle = 90});
      }
      bodies.push_back(&body);
      previous = &body;
      x += side * link.length;
    }
  }
  return bodies;
}

int Awake(const std::vector<Rigidbody*>& bodies) {
  int awake = 0;
  for (const Rigidbody* body : bodies) awake += body->IsSleeping() ? 0 : 1;
  return awake;
}

TEST(RestTest, AFigureThatFellFlatSleepsOnceItLiesStill) {
  RestScene scene({});
  const std::vector<Rigidbody*> figure = Figure(scene.world, 0.6f);
  scene.Steps(50);
  // All seven bodies must be awake here, or the later count of zero could come from a figure that
  // never moved.
  EXPECT_EQ(Awake(figure), static_cast<int>(figure.size())) << "falling and landing take the first second";
  scene.Steps(400);
  EXPECT_EQ(Awake(figure), 0);
}

struct MovingCase {
  const char* name;
  Vec3 velocity;         // units per second
  Vec3 angularVelocity;  // degrees per second
};

class RestMovingTest : public ::testing::TestWithParam<MovingCase> {};

// Each moves less than the rest distance in one step, but far more over the rest window: a rule
// that only compared neighbouring steps would put it to sleep in mid-air.
TEST_P(RestMovingTest, ABodyThatKeepsMovingStaysAwake) {
  const MovingCase& c = GetParam();
  RestScene scene({});
  GameObject& ball = scene.world.CreateObject("Ball");
  ball.GetTransform().SetPosition({0, 5, 0});
  ball.AddComponent<SphereCollider>(SphereColliderDef{.radius = 0.5f});
  // Without gravity and angular drag nothing slows the spin or pulls the ball to the floor, so
  // staying awake depends on the given motion alone.
  Rigidbody& body = ball.AddComponent<Rigidbody>(RigidbodyDef{.useGravity = false, .angularDrag = 0});
  body.SetVelocity(c.velocity);
  body.SetAngularVelocity(c.angularVelocity);
  const Quat start = ball.GetTransform().Rotation();
  scene.Steps(150);
  EXPECT_FALSE(body.IsSleeping());
  // 150 steps are 3 seconds: the drifting ball moves 0.01 per step and 1.5 in all, the spinning
  // one stays in place.
  EXPECT_NEAR(glm::length(ball.GetTransform().Position() - Vec3(0, 5, 0)), glm::length(c.velocity) * 3,
              0.05f);
  // At 60 degrees per second the ball turns 1.2 degrees per step and 180 in all, which brings the
  // dot product near 0. The absolute value is taken because a quaternion and its negative are the
  // same rotation. A ball that only drifts keeps a dot of 1 and would fail this check.
  if (c.angularVelocity != Vec3(0)) {
    EXPECT_LT(std::abs(glm::dot(ball.GetTransform().Rotation(), start)), 0.9f);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, RestMovingTest,
                         ::testing::Values(MovingCase{"Drifting", {0.5f, 0, 0}, {0, 0, 0}},
                                           MovingCase{"Spinning", {0, 0, 0}, {0, 0, 60}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace sa
