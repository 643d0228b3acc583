#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "stages/Interaction.h"
#include "targets/CarController.h"
#include "targets/TargetsFixture.h"

namespace sa::test {

/// A truck's load that only counts how often it was set off.
class RecordingLoad : public Interaction {
 public:
  static constexpr const char* TypeName = "RecordingLoad";
  int goneOff = 0;

  static void DescribeFields(FieldList<RecordingLoad>& fields) { DescribeInteractionFields(fields); }
  void OnInteraction() override { ++goneOff; }
};

/// The targets' fixture with the vehicles' stage templates (tests/targets/vehicles/content):
/// cars placed under a manager with seats, a smoke point and a hidden exhaust, riders as plain
/// objects, trucks with a recording load, civilian cars and background traffic.
class VehiclesFixture : public TargetsFixture {
 protected:
  VehiclesFixture() {
    std::filesystem::copy(
        std::filesystem::path(std::getenv("SA_SOURCE_DIR")) / "tests/targets/vehicles/content", content,
        std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    registry.Register<RecordingLoad>();
  }

  /// Runs 60-per-second frames for `count` frames (1/60 s of game time each at time scale 1).
  void Steps(int count) { Frames(count); }
  /// The object at `path` in the current stage.
  GameObject& Object(const std::string& path) {
    GameObject* object = CurrentStage().GetGameObject().FindChild(path);
    EXPECT_NE(object, nullptr) << path;
    return *object;
  }
  /// The local yaw of `transform` in (-180, 180] degrees.
  static float Yaw(const Transform& transform) {
    float yaw = transform.LocalEulerAngles().y;
    if (yaw > 180) yaw -= 360;
    return yaw;
  }
  static float Distance(const Vec3& a, const Vec3& b) { return glm::length(a - b); }
};

}  // namespace sa::test
