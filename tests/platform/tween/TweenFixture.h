#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "platform/scene/World.h"
#include "platform/time/Time.h"
#include "platform/tween/TweenEngine.h"

namespace sa::testing {

/// A tiny world with a tween engine driven the way the frame loop drives it: clocks, owed fixed
/// steps, then the tween phase. Frames last 1/50 s by default so they line up with fixed steps.
class TweenFixture : public ::testing::Test {
 protected:
  static constexpr float Frame = 0.02f;

  /// Runs one frame of `realDelta` real seconds.
  void Step(float realDelta = Frame) {
    time.BeginFrame(realDelta);
    while (time.BeginFixedStep()) {
      tweens.OnFixedStep(time);
      time.EndFixedStep();
    }
    tweens.OnAfterUpdate(time);
    world.FlushDestroyed();
  }
  /// Runs `count` frames of `realDelta` each.
  void Steps(int count, float realDelta = Frame) {
    for (int i = 0; i < count; ++i) Step(realDelta);
  }

  GameObject& Make(const std::string& name = "Object", const Vec3& position = Vec3(0)) {
    GameObject& object = world.CreateObject(name);
    object.GetTransform().SetPosition(position);
    return object;
  }

  World world;
  Time time;
  TweenEngine tweens;
};

/// Vec3 near `expected` within `tolerance` per component.
inline ::testing::AssertionResult Near(const Vec3& actual, const Vec3& expected, float tolerance = 1e-4f) {
  const Vec3 d = glm::abs(actual - expected);
  if (d.x <= tolerance && d.y <= tolerance && d.z <= tolerance) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") is not within " << tolerance
         << " of (" << expected.x << ", " << expected.y << ", " << expected.z << ")";
}

/// Angle in degrees between two rotations.
inline float AngleBetween(const Quat& a, const Quat& b) {
  const float d = std::min(1.0f, std::abs(glm::dot(a, b)));
  return 2.0f * std::acos(d) * math::RadToDeg;
}

}  // namespace sa::testing
