#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "aiming/DrawCurveShotController.h"
#include "aiming/StrokeMapping.h"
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
    camera.GetTransform().SetLocalPosition(pose.position);
    camera.GetTransform().SetLocalEulerAngles(pose.euler);
    lens = &camera.AddComponent<CameraLens>();
    lens->SetFieldOfView(pose.fieldOfView);
    recorder = &rig.AddComponent<DrawCurveShotController>();
    recorder->cam = lens;
    recorder->distance = pose.distance;
  }
  ~StrokeMappingTest() override {
    engine.GetWorld().DestroyAll();
    log::SetEcho(true);
  }

  /// The draw point the recorder takes for a sample at `pointer`, through its camera as it stands.
  Vec3 RecorderDrawPoint(Vec2 pointer) {
    recorder->currFingerPosition = StrokeMapping::Enlarged(pointer);
    return recorder->GetDrawPoint();
  }

  Engine engine;
  CameraLens* lens = nullptr;
  DrawCurveShotController* recorder = nullptr;
};

TEST_P(StrokeMappingTest, PointerToWorldToPointerRoundTripsWithinAPixel) {
  const std::vector<Vec2> touchDowns{{540, 900}, {200, 300}, {1000, 2100}};
  const std::vector<Vec2> pointers{{540, 900}, {100, 150}, {980, 2200}, {733.3f, 1422.7f}, {12, 2300}};
  const Vec3 gun = GetParam().gun;
  // However it was left, the recorder pitches its camera to look straight down before drawing.
  const StrokeMapping reference(recorder->DrawingView(), recorder->distance, gun, {0, 0});
  EXPECT_LT(glm::distance(reference.View().Forward(), Vec3{0, -1, 0}), 1e-4f)
      << "the camera looks straight down";
  for (const Vec2 touchDown : touchDowns) {
    const StrokeMapping mapping = reference.TouchingDownAt(touchDown);
    for (const Vec2 pointer : pointers) {
      const Vec3 recorded = mapping.OnGround(RecorderDrawPoint(pointer), gun.y);
      const Vec2 back = mapping.ToPointer(recorded);
      EXPECT_LT(glm::distance(back, pointer), 1.0f)
          << "touch-down (" << touchDown.x << ", " << touchDown.y << "), pointer (" << pointer.x << ", "
          << pointer.y << ") came back at (" << back.x << ", " << back.y << ")";
      EXPECT_LT(glm::distance(mapping.ToWorld(pointer), recorded), 1e-3f)
          << "the rule's view and the pitched camera disagree";
    }
    EXPECT_LT(
        glm::distance(Vec2(mapping.ToWorld(touchDown).x, mapping.ToWorld(touchDown).z), Vec2(gun.x, gun.z)),
        1e-4f)
        << "the touch-down point lands on the gun";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Poses, StrokeMappingTest,
    ::testing::Values(
        CameraPose{"StraightDown", {0, 20, 0}, {90, 0, 0}, 60, 10},
        CameraPose{"TiltedForward", {0, 20, 0}, {30, 0, 0}, 60, 10},
        CameraPose{"YawedAndOffset", {3, 15, -2}, {45, 35, 0}, 50, 8, {0, 0, 0}, {0, 0, 0}, {2.5f, 1.25f, 1}},
        CameraPose{"Rolled", {-1, 18, 4}, {90, 0, 20}, 70, 10},
        CameraPose{"UnderATurnedParent", {0, 16, -3}, {60, 10, 0}, 40, 12, {1, 0, 2}, {0, 90, 0}}),
    [](const ::testing::TestParamInfo<CameraPose>& info) { return info.param.name; });

/// The drawing camera's rule for one stroke, as the recorder and the autoplayer both take it,
/// on main views turned every way a vantage point turns them.
TEST(StrokeViewTest, ScreenUpIsTheViewsForwardOnTheGroundAndTheCameraStandsItsDepthAboveTheGun) {
  Engine engine;
  GameObject& camera = engine.GetWorld().CreateObject("DrawCamera");
  CameraLens& lens = camera.AddComponent<CameraLens>();
  lens.SetFieldOfView(60);
  const Vec3 gun{1.5f, 1.85f, -2};  // a large agent's gun
  for (const float yaw : {0.0f, 90.0f, 180.0f, -135.0f, 124.0f}) {
    SCOPED_TRACE(yaw);
    render::CameraView main;
    main.rotation = math::FromEuler({38, yaw, 0});
    main.position = gun - main.Forward() * 8.0f;
    const render::CameraView view = DrawCurveShotController::StrokeView(main.rotation, gun, 10, lens);
    Vec3 ahead = main.Forward();
    ahead.y = 0;
    Vec3 side = main.Right();
    side.y = 0;
    EXPECT_LT(glm::distance(view.Up(), glm::normalize(ahead)), 1e-4f) << "screen up";
    EXPECT_LT(glm::distance(view.Right(), glm::normalize(side)), 1e-4f) << "screen right";
    EXPECT_LT(glm::distance(view.Forward(), Vec3{0, -1, 0}), 1e-4f) << "straight down";
    EXPECT_LT(glm::distance(view.position, gun + Vec3{0, 10, 0}), 1e-4f);
    EXPECT_FLOAT_EQ(view.fieldOfView, 60);
    // The first sample, at the recorder's depth, lies at the gun's height.
    const StrokeMapping mapping(view, 10, gun, {540, 900});
    EXPECT_LT(glm::distance(mapping.ToWorld({540, 900}), gun), 1e-3f);
    const Vec3 right = mapping.ToWorld({640, 900}) - gun;
    EXPECT_GT(glm::dot(glm::normalize(right), glm::normalize(side)), 0.9999f) << "a finger moved right";
  }
  // Looking straight down, the view's own screen up is the way ahead.
  render::CameraView above;
  above.rotation = math::FromEuler({90, 30, 0});
  const render::CameraView view = DrawCurveShotController::StrokeView(above.rotation, gun, 10, lens);
  EXPECT_LT(glm::distance(view.Up(), above.Up()), 1e-4f);
  // Without a main view (the identity) the stroke keeps the world's axes.
  const render::CameraView none = DrawCurveShotController::StrokeView(Quat(1, 0, 0, 0), gun, 10, lens);
  EXPECT_LT(glm::distance(none.Up(), Vec3{0, 0, 1}), 1e-4f);
  EXPECT_LT(glm::distance(none.Right(), Vec3{1, 0, 0}), 1e-4f);
  engine.GetWorld().DestroyAll();
}

}  // namespace
}  // namespace sa::test
