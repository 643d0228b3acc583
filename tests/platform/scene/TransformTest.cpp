/*
 * Checks the arithmetic between local and world space for position, rotation and scale, including
 * the setters that take world values on a child and must convert them through its parent. Each
 * test builds a small World, sets a pose and compares it with numbers worked out by hand.
 * Comparisons are approximate because rotations leave rounding errors.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "platform/scene/World.h"

namespace sa {
namespace {

TEST(Transform, ChildWorldPoseComposesParentPositionRotationAndScale) {
  World world;
  GameObject& parent = world.CreateObject("Parent");
  parent.GetTransform().SetPosition({1, 2, 3});
  parent.GetTransform().SetEulerAngles({0, 90, 0});
  parent.GetTransform().SetLocalScale({2, 2, 2});
  GameObject& child = world.CreateObject("Child", &parent);
  child.GetTransform().SetLocalPosition({0, 0, 1});

  // Local (0,0,1) is scaled to (0,0,2), turned by the 90 degree yaw to (2,0,0), then moved by
  // (1,2,3) to (3,2,3).
  EXPECT_TRUE(math::ApproxEqual(child.GetTransform().Position(), {3, 2, 3}));
  EXPECT_TRUE(math::ApproxEqual(child.GetTransform().Forward(), math::Right));
  EXPECT_TRUE(math::ApproxEqual(child.GetTransform().LossyScale(), {2, 2, 2}));

  // Seen from the parent this is (0,0,4), which becomes local (-2,0,0) once the yaw and the scale
  // of 2 are undone.
  child.GetTransform().SetPosition({1, 2, 7});
  EXPECT_TRUE(math::ApproxEqual(child.GetTransform().Position(), {1, 2, 7}));
  EXPECT_TRUE(math::ApproxEqual(parent.GetTransform().InverseTransformPoint({1, 2, 7}),
                                child.GetTransform().LocalPosition()));
}

TEST(Transform, WorldRotationSetThroughAParentReadsBack) {
  World world;
  GameObject& parent = world.CreateObject("Parent");
  parent.GetTransform().SetEulerAngles({0, 45, 0});
  GameObject& child = world.CreateObject("Child", &parent);
  child.GetTransform().SetEulerAngles({0, 90, 0});
  // World 90 under a parent at 45 leaves 45 for the local angle.
  EXPECT_NEAR(child.GetTransform().LocalEulerAngles().y, 45.0f, 1e-3f);
  EXPECT_NEAR(child.GetTransform().EulerAngles().y, 90.0f, 1e-3f);
}

TEST(Transform, TranslateAndRotateInSelfAndWorldSpace) {
  World world;
  Transform& t = world.CreateObject("T").GetTransform();
  t.SetEulerAngles({0, 90, 0});
  t.Translate({0, 0, 1});  // along its own forward, world +x
  EXPECT_TRUE(math::ApproxEqual(t.Position(), {1, 0, 0}));
  t.Translate({0, 0, 1}, Space::World);
  EXPECT_TRUE(math::ApproxEqual(t.Position(), {1, 0, 1}));
  t.Rotate({0, 90, 0});
  EXPECT_NEAR(t.EulerAngles().y, 180.0f, 1e-3f);
}

TEST(Transform, LookAtPointsForwardAtTheTarget) {
  World world;
  Transform& t = world.CreateObject("T").GetTransform();
  t.SetPosition({0, 10, 0});
  // Straight down is parallel to the up axis, where a basis built from a cross product with up
  // degenerates.
  t.LookAt({0, 0, 0});
  EXPECT_TRUE(math::ApproxEqual(t.Forward(), {0, -1, 0}));
  t.LookAt({0, 10, 0});  // looking at itself changes nothing
  EXPECT_TRUE(math::ApproxEqual(t.Forward(), {0, -1, 0}));
}

}  // namespace
}  // namespace sa
