/*
 * Pins down the conventions of the math helpers: angles in degrees, the order in which Euler
 * angles apply, and how near two vectors must be to count as equal. Most rotations are judged by
 * where they send the axes, because different Euler angles can give the same rotation.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "platform/base/Math.h"

namespace sa {
namespace {

using math::FromEuler;
using math::ToEuler;

TEST(Math, YawNinetyTurnsForwardToRight) {
  const Vec3 forward = FromEuler({0, 90, 0}) * math::Forward;
  EXPECT_TRUE(math::ApproxEqual(forward, math::Right));
}

TEST(Math, PitchNinetyLooksDownWithScreenUpAlongWorldZ) {
  const Quat q = FromEuler({90, 0, 0});
  EXPECT_TRUE(math::ApproxEqual(q * math::Forward, {0, -1, 0}));
  EXPECT_TRUE(math::ApproxEqual(q * math::Up, {0, 0, 1}));
  EXPECT_TRUE(math::ApproxEqual(q * math::Right, {1, 0, 0}));
}

TEST(Math, EulerOrderIsZThenXThenY) {
  const Vec3 e{30, 50, 70};
  // The rightmost factor acts on a vector first, hence Z, then X, then Y.
  const Quat expected = math::AngleAxis(e.y, math::Up) * math::AngleAxis(e.x, math::Right) *
                        math::AngleAxis(e.z, math::Forward);
  const Quat q = FromEuler(e);
  // q and -q are the same rotation, so the sign of the dot product is dropped.
  EXPECT_NEAR(std::abs(glm::dot(q, expected)), 1.0f, 1e-6f);
}

TEST(Math, EulerReadBackLiesInZeroTo360) {
  struct Case {
    Vec3 in, out;
  };
  const Case cases[] = {
      {{0, -90, 0}, {0, 270, 0}},   {{10, 20, 30}, {10, 20, 30}}, {{-10, 370, -30}, {350, 10, 330}},
      {{45, 180, 0}, {45, 180, 0}}, {{0, 0, 0}, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    const Vec3 back = ToEuler(FromEuler(c.in));
    for (int axis = 0; axis < 3; ++axis) {
      EXPECT_GE(back[axis], 0.0f);
      EXPECT_LT(back[axis], 360.0f);
      // Near the wrap, 359.9999 is a good answer for 0, which a plain difference would reject.
      EXPECT_NEAR(math::DeltaAngle(back[axis], c.out[axis]), 0.0f, 1e-3f) << "axis " << axis;
    }
  }
}

TEST(Math, EulerRoundTripsThroughGimbalLock) {
  // With pitch at 90, yaw and roll turn about the same line, so the angles read back may differ
  // from 40 and 0 while the rotation stays the same.
  const Quat q = FromEuler({90, 40, 0});
  const Quat back = FromEuler(ToEuler(q));
  EXPECT_TRUE(math::ApproxEqual(q * math::Forward, back * math::Forward));
  EXPECT_TRUE(math::ApproxEqual(q * math::Up, back * math::Up));
}

TEST(Math, VectorEqualityUsesSquaredDistanceBelow1e10) {
  // The offsets are about 1e-6 and 1e-4, so their squares, 1e-12 and 1e-8, fall on either side of
  // 1e-10.
  EXPECT_TRUE(math::ApproxEqual({1, 2, 3}, {1, 2, 3.000001f}));
  EXPECT_FALSE(math::ApproxEqual({1, 2, 3}, {1, 2, 3.0001f}));
}

TEST(Math, LookRotationFacesTheDirection) {
  const Vec3 dir = glm::normalize(Vec3{1, -1, 2});
  EXPECT_TRUE(math::ApproxEqual(math::LookRotation(dir) * math::Forward, dir));
  EXPECT_TRUE(math::ApproxEqual(math::LookRotation({0, 1, 0}) * math::Forward, {0, 1, 0}));
}

}  // namespace
}  // namespace sa
