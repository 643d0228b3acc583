#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include <cmath>
#include <cstring>
#include <random>
#include <vector>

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

/// The world matrix of `object` composed afresh from the locals up its chain, as a transform
/// without a cache computes it.
Mat4 ComposedMatrix(const GameObject& object) {
  const Transform& t = object.GetTransform();
  Mat4 local = glm::translate(Mat4(1.0f), t.LocalPosition()) * glm::mat4_cast(t.LocalRotation());
  local = glm::scale(local, t.LocalScale());
  return object.Parent() ? ComposedMatrix(*object.Parent()) * local : local;
}

Quat ComposedRotation(const GameObject& object) {
  const Quat local = object.GetTransform().LocalRotation();
  return object.Parent() ? ComposedRotation(*object.Parent()) * local : local;
}

/// Bit-for-bit equality (a NaN equals itself here, as a stale value's bits would not).
template <typename T>
bool SameBits(const T& a, const T& b) {
  return std::memcmp(&a, &b, sizeof(T)) == 0;
}

Vec3 ComposedPosition(const GameObject& object) {
  const Vec3 local = object.GetTransform().LocalPosition();
  return object.Parent() ? Vec3(ComposedMatrix(*object.Parent()) * Vec4(local, 1.0f)) : local;
}

TEST(Transform, CachedWorldValuesFollowEveryChangeOfTheObjectOrAnAncestorBitForBit) {
  // Moves, turns, scales and re-parents at random in a small forest, reading world values in
  // between (so stale caches would show), and compares every object with a fresh composition.
  World world;
  std::mt19937 random(7);
  const auto uniform = [&](float low, float high) {
    return std::uniform_real_distribution<float>(low, high)(random);
  };
  std::vector<GameObject*> objects;
  for (int i = 0; i < 24; ++i) {
    GameObject* parent = i < 3 ? nullptr : objects[static_cast<std::size_t>(random() % objects.size())];
    objects.push_back(&world.CreateObject("O" + std::to_string(i), parent));
  }
  for (int step = 0; step < 3000; ++step) {
    GameObject& object = *objects[random() % objects.size()];
    Transform& t = object.GetTransform();
    switch (random() % 7) {
      case 0:
        t.SetLocalPosition({uniform(-5, 5), uniform(-5, 5), uniform(-5, 5)});
        break;
      case 1:
        t.SetLocalEulerAngles({uniform(0, 360), uniform(0, 360), uniform(0, 360)});
        break;
      case 2:
        // Uniform: with a rotated non-uniform scale a kept world pose is only approximate, and
        // the chain would drift to infinities.
        t.SetLocalScale(Vec3(uniform(0.8f, 1.25f)));
        break;
      case 3:
        t.SetPosition({uniform(-5, 5), uniform(-5, 5), uniform(-5, 5)});
        break;
      case 4:
        t.Rotate({0, uniform(-30, 30), 0}, Space::World);
        break;
      case 5: {
        GameObject& other = *objects[random() % objects.size()];
        GameObject* parent = other.IsChildOf(object) ? nullptr : &other;
        object.SetParent(parent, random() % 2 == 0);
        break;
      }
      default:
        break;  // a read-only step: the next check reads every cache as it stands
    }
    for (const GameObject* each : objects) {
      const Transform& e = each->GetTransform();
      ASSERT_TRUE(std::isfinite(e.Position().x)) << each->Name() << " after step " << step;
      ASSERT_TRUE(SameBits(e.LocalToWorld(), ComposedMatrix(*each)))
          << each->Name() << " after step " << step;
      ASSERT_TRUE(SameBits(e.Rotation(), ComposedRotation(*each))) << each->Name() << " after step " << step;
      ASSERT_TRUE(SameBits(e.Position(), ComposedPosition(*each))) << each->Name() << " after step " << step;
      ASSERT_TRUE(SameBits(e.WorldToLocal(), glm::inverse(ComposedMatrix(*each))))
          << each->Name() << " after step " << step;
    }
  }
}

}  // namespace
}  // namespace sa
