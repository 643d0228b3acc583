/*
 * Holds the bot's stroke mapping against the real recorder for several camera poses. The fixture
 * hangs a camera under a rig and gives both to a recorder; RecorderSample() replays the recorder's
 * steps for one pointer. The test sends that world point back through the mapping to the screen,
 * and also compares the mapping's own forward result with it.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "aiming/DrawCurveShotController.h"
#include "bot/StrokeMapping.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/vcam/CameraLens.h"

namespace sa::test {
namespace {

/// A drawing camera somewhere in the world, possibly under a turned parent.
struct CameraPose {
  std::string name;
  Vec3 position;  ///< local position
  Vec3 euler;     ///< local Euler angles, degrees; the recorder replaces the pitch
  float fieldOfView;
  float distance;  ///< the recorder's depth
  // Rows are filled by position, so one that sets its own gun has to spell out both parent vectors
  // first, as "YawedAndOffset" does.
  Vec3 parentPosition{0, 0, 0};
  Vec3 parentEuler{0, 0, 0};
  Vec3 gun{0.2f, 1.2f, -3.7f};
  friend void PrintTo(const CameraPose& pose, std::ostream* os) { *os << pose.name; }
};

class StrokeMappingTest : public ::testing::TestWithParam<CameraPose> {
 protected:
  StrokeMappingTest() {
    log::SetEcho(false);
    const CameraPose& pose = GetParam();
    World& world = engine.GetWorld();
    GameObject& rig = world.CreateObject("DrawAim");
    rig.GetTransform().SetPosition(pose.parentPosition);
    rig.GetTransform().SetLocalEulerAngles(pose.parentEuler);
    GameObject& camera = world.CreateObject("DrawCamera", &rig);
    // The pose is local to the rig, so under a moved or turned parent a mapping that used local
    // values would disagree with the recorder.
    camera.GetTransform().SetLocalPosition(pose.position);
    camera.GetTransform().SetLocalEulerAngles(pose.euler);
    lens = &camera.AddComponent<CameraLens>();
    lens->SetFieldOfView(pose.fieldOfView);
    recorder = &rig.AddComponent<DrawCurveShotController>();
    // The recorder is given only its camera and depth; the offset to the gun is applied in
    // RecorderSample().
    recorder->cam = lens;
    recorder->distance = pose.distance;
  }
  ~StrokeMappingTest() override {
    engine.GetWorld().DestroyAll();
    log::SetEcho(true);
  }

  /// The recorder's own rule: the drawing routine's touch-down step, then one sample at `pointer`.
  Vec3 RecorderSample(Vec2 touchDown, Vec2 pointer) {
    const Vec3 gun = GetParam().gun;
    // GetDrawPoint() works from currFingerPosition, so this must be set before each call, with the
    // pixels scaled separately for each axis.
    recorder->currFingerPosition = {touchDown.x * DrawCurveShotController::StrokeScaleX,
                                    touchDown.y * DrawCurveShotController::StrokeScaleY};
    // The shift that carries the touch-down's draw point onto the gun. It is added to the later
    // point too, so a pointer equal to the touch-down gives world + (gun - world), the gun itself.
    const Vec3 defaultHitPoint = gun - recorder->GetDrawPoint();
    recorder->currFingerPosition = {pointer.x * DrawCurveShotController::StrokeScaleX,
                                    pointer.y * DrawCurveShotController::StrokeScaleY};
    const Vec3 world = recorder->GetDrawPoint();
    // Only x and z take the shift; the height is always the gun's, which keeps the stroke in one
    // level plane.
    return {world.x + defaultHitPoint.x, gun.y, world.z + defaultHitPoint.z};
  }

  Engine engine;
  CameraLens* lens = nullptr;
  DrawCurveShotController* recorder = nullptr;
};

TEST_P(StrokeMappingTest, PointerToWorldToPointerRoundTripsWithinAPixel) {
  const std::vector<Vec2> touchDowns{{540, 900}, {200, 300}, {1000, 2100}};
  // The first pointer equals the first touch-down, which covers a stroke that has not moved; the
  // others reach towards the screen's edges.
  const std::vector<Vec2> pointers{{540, 900}, {100, 150}, {980, 2200}, {733.3f, 1422.7f}, {12, 2300}};
  // Built before the recorder has pitched the camera: the mapping must pitch it the same way itself.
  const bot::StrokeMapping reference(bot::StrokeMapping::PitchedView(*lens), recorder->distance,
                                     GetParam().gun, {0, 0});
  for (const Vec2 touchDown : touchDowns) {
    // The reference was built for a touch-down at (0, 0). Each pass derives a mapping for its own
    // touch-down, since the shift onto the gun depends on it.
    const bot::StrokeMapping mapping = reference.TouchingDownAt(touchDown);
    for (const Vec2 pointer : pointers) {
      const Vec3 recorded = RecorderSample(touchDown, pointer);
      // The inverse is fed the recorder's point, not the mapping's own, so that matching errors in
      // ToWorld() and ToPointer() cannot cancel out.
      const Vec2 back = mapping.ToPointer(recorded);
      EXPECT_LT(glm::distance(back, pointer), 1.0f)
          << "touch-down (" << touchDown.x << ", " << touchDown.y << "), pointer (" << pointer.x << ", "
          << pointer.y << ") came back at (" << back.x << ", " << back.y << ")";
      const Vec3 predicted = mapping.ToWorld(pointer);
      // This tolerance is in world units, while the one above is in pixels.
      EXPECT_LT(glm::distance(predicted, recorded), 1e-3f) << "the forward rules disagree";
    }
    EXPECT_LT(glm::distance(Vec2(mapping.ToWorld(touchDown).x, mapping.ToWorld(touchDown).z),
                            Vec2(GetParam().gun.x, GetParam().gun.z)),
              1e-4f)
        << "the touch-down point lands on the gun";
  }
}

// "TiltedForward" differs from "StraightDown" only in pitch, which the recorder replaces, so both
// should end in the same view. The other rows add yaw, roll, a different gun, or a parent that is
// moved and turned.
INSTANTIATE_TEST_SUITE_P(
    Poses, StrokeMappingTest,
    ::testing::Values(
        CameraPose{"StraightDown", {0, 20, 0}, {90, 0, 0}, 60, 10},
        CameraPose{"TiltedForward", {0, 20, 0}, {30, 0, 0}, 60, 10},
        CameraPose{"YawedAndOffset", {3, 15, -2}, {45, 35, 0}, 50, 8, {0, 0, 0}, {0, 0, 0}, {2.5f, 1.25f, 1}},
        CameraPose{"Rolled", {-1, 18, 4}, {90, 0, 20}, 70, 10},
        CameraPose{"UnderATurnedParent", {0, 16, -3}, {60, 10, 0}, 40, 12, {1, 0, 2}, {0, 90, 0}}),
    [](const ::testing::TestParamInfo<CameraPose>& info) { return info.param.name; });

}  // namespace
}  // namespace sa::test
