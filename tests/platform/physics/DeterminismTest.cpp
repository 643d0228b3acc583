/*
 * Checks that the simulation is repeatable to the last bit. RunScene builds its own World and
 * PhysicsWorld on every call, so no state passes from one run to the next, then steps a fixed
 * number of times and folds every pose into one number. Equal numbers stand for equal poses, and a
 * slightly shifted scene must give a different one.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>

#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterJoint.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/scene/World.h"

namespace sa {
namespace {

// Mixes in the bit pattern and not the value, so even a difference in the last bit counts. The
// multiplication wraps, which is well defined for unsigned integers, and makes the result depend
// on the order of the calls.
void Mix(std::uint64_t& hash, float value) {
  hash = (hash ^ std::bit_cast<std::uint32_t>(value)) * 1099511628211ull;
}

// Visits an object before its children and adds seven floats for each. Local poses are enough,
// since the parents' poses are hashed as well.
void HashTree(const GameObject& object, std::uint64_t& hash) {
  const Transform& t = object.GetTransform();
  for (int i = 0; i < 3; ++i) Mix(hash, t.LocalPosition()[i]);
  for (int i = 0; i < 4; ++i) Mix(hash, t.LocalRotation()[i]);
  for (std::size_t i = 0; i < object.ChildCount(); ++i) HashTree(object.Child(i), hash);
}

/// Builds a busy scene from scratch (a stack, loose balls, a jointed chain, a kinematic sweeper
/// moved every step), runs it and hashes every pose.
std::uint64_t RunScene(int steps, float nudge) {
  World world;
  PhysicsWorld physics(world);
  GameObject& floor = world.CreateObject("Floor");
  floor.GetTransform().SetPosition({0, -0.5f, 0});
  floor.AddComponent<BoxCollider>(BoxColliderDef{.size = {30, 1, 30}});
  // The nudge shifts all eight boxes along x. With no nudge the last one, i = 7, starts at x =
  // 0.05 and y = 7.57.
  for (int i = 0; i < 8; ++i) {
    GameObject& box = world.CreateObject("Box");
    box.GetTransform().SetPosition(
        {0.05f * static_cast<float>(i % 3) + nudge, 0.5f + 1.01f * static_cast<float>(i), 0});
    box.AddComponent<BoxCollider>();
    box.AddComponent<Rigidbody>();
  }
  for (int i = 0; i < 10; ++i) {
    GameObject& ball = world.CreateObject("Ball");
    ball.GetTransform().SetPosition({2 + 0.3f * static_cast<float>(i), 2 + static_cast<float>(i), 0.2f});
    ball.AddComponent<SphereCollider>(SphereColliderDef{.radius = 0.3f});
    ball.AddComponent<Rigidbody>(RigidbodyDef{.mass = 0.5f});
  }
  Rigidbody* previous = nullptr;
  GameObject* parent = nullptr;
  for (int i = 0; i < 5; ++i) {
    GameObject& link = world.CreateObject("Link", parent);
    link.GetTransform().SetPosition({-3 + 0.6f * static_cast<float>(i), 3, 0});
    link.AddComponent<CapsuleCollider>(
        CapsuleColliderDef{.radius = 0.1f, .height = 0.6f, .direction = CapsuleDirection::X});
    Rigidbody& body = link.AddComponent<Rigidbody>();
    // The anchor is half the spacing of 0.6 back along x: link 1 at -2.4 is tied at -2.7, midway
    // between it and link 0 at -3.
    if (previous)
      link.AddComponent<CharacterJoint>(
          CharacterJointDef{.connectedBody = previous, .anchor = {-0.3f, 0, 0}});
    previous = &body;
    parent = &link;
  }
  GameObject& sweeper = world.CreateObject("Sweeper");
  sweeper.AddComponent<BoxCollider>(BoxColliderDef{.size = {0.4f, 0.4f, 4}});
  sweeper.AddComponent<Rigidbody>(RigidbodyDef{.isKinematic = true});
  for (int step = 0; step < steps; ++step) {
    // Moves 0.06 per step, or 3 units per second, and crosses the stack near x = 0 around step
    // 100.
    sweeper.GetTransform().SetPosition({-6 + 0.06f * static_cast<float>(step), 0.3f, 0});
    physics.Step(0.02f);
  }
  std::uint64_t hash = 1469598103934665603ull;
  for (std::size_t i = 0; i < world.RootCount(); ++i) HashTree(world.Root(i), hash);
  return hash;
}

TEST(PhysicsDeterminismTest, SameSceneSteppedTwiceFromScratchGivesBitIdenticalPoses) {
  const std::uint64_t first = RunScene(200, 0);
  const std::uint64_t second = RunScene(200, 0);
  EXPECT_EQ(first, second);
  // The hash does see the simulation: a millimetre's difference in one box changes it.
  EXPECT_NE(first, RunScene(200, 0.001f));
}

}  // namespace
}  // namespace sa
