#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "aiming/DrawCurveShotController.h"
#include "aiming/PlayerController.h"
#include "aiming/StrokeMapping.h"
#include "app/ContentSetup.h"
#include "bot/StrokePlanner.h"
#include "platform/vcam/CameraLens.h"

namespace sa::app {
namespace {

// docs/stages.md tells a designer how far a shot reaches from the agent; it measured that with
// the recorder's own rule on the game's scene. These are its figures, so a change of the drawing
// camera, the stroke's enlargement or the ink shows here and the guide is written again.
class StageGuideFigures : public ::testing::Test {
 protected:
  StageGuideFigures() {
    const char* source = std::getenv("SA_SOURCE_DIR");
    RegisterComponents(registry);
    templates = std::make_unique<TemplateLibrary>(std::string(source ? source : ".") + "/content", registry);
    Result<SceneInstance> built = templates->InstantiateScene(world, "scenes/CarGame", true);
    EXPECT_TRUE(built) << built.GetError().message;
    if (built) scene = built.Value();
  }

  template <typename T>
  T* Find() {
    for (const Ref<GameObject>& root : scene.roots) {
      if (T* found = root ? root->GetComponentInChildren<T>(true) : nullptr) return found;
    }
    return nullptr;
  }

  // The recorder's rule for a stroke touching down at `touchDown`, the gun at the origin, on a
  // view looking along +z.
  StrokeMapping Mapping(Vec2 touchDown) {
    const DrawCurveShotController* recorder = Find<DrawCurveShotController>();
    EXPECT_TRUE(recorder && recorder->cam);
    const render::CameraView view = DrawCurveShotController::StrokeView(
        Quat(1, 0, 0, 0), {0, 0, 0}, recorder->distance, *recorder->cam.Get());
    return StrokeMapping(view, recorder->distance, {0, 0, 0}, touchDown);
  }

  // Pixels of a straight stroke drawn at `step` pixels a frame before the ink stops it.
  static float InkLasts(float step) {
    std::vector<Vec2> moves;
    for (;;) {
      moves.push_back({0, step * static_cast<float>(moves.size() + 1)});
      if (!bot::StrokePlanner::InkAfter({0, 0}, moves)) return step * static_cast<float>(moves.size() - 1);
    }
  }

  ComponentRegistry registry;
  std::unique_ptr<TemplateLibrary> templates;
  World world;
  SceneInstance scene;
};

TEST_F(StageGuideFigures, APixelOfStrokeIsThisMuchGroundAcrossAndAhead) {
  const StrokeMapping mapping = Mapping({540, 0});
  const Vec3 across = mapping.ToWorld({640, 0});
  const Vec3 ahead = mapping.ToWorld({540, 100});
  EXPECT_NEAR(across.x / 100, 0.00617, 0.000005);
  EXPECT_NEAR(across.z, 0, 1e-4);
  EXPECT_NEAR(ahead.z / 100, 0.00864, 0.000005);
  EXPECT_NEAR(ahead.x, 0, 1e-4);
}

TEST_F(StageGuideFigures, TheScreenBoundsTheStroke) {
  // From a touch-down in the middle of the bottom edge: to either side, and to the top.
  const StrokeMapping mapping = Mapping({540, 0});
  EXPECT_NEAR(mapping.ToWorld({1080, 0}).x, 3.33, 0.005);
  EXPECT_NEAR(mapping.ToWorld({0, 0}).x, -3.33, 0.005);
  EXPECT_NEAR(Mapping({0, 0}).ToWorld({1080, 0}).x, 6.66, 0.005);
  EXPECT_NEAR(mapping.ToWorld({540, 2340}).z, 20.2, 0.01);
}

TEST_F(StageGuideFigures, TheInkBoundsABriskStroke) {
  const StrokeMapping mapping = Mapping({540, 0});
  struct Case {
    float step;    ///< pixels a frame
    float pixels;  ///< of stroke before the ink runs out
    float ahead;   ///< units, drawn straight up the screen
  };
  for (const Case& c : {Case{24, 1920, 16.6f}, Case{60, 1800, 15.5f}, Case{12, 2232, 19.3f}}) {
    EXPECT_FLOAT_EQ(InkLasts(c.step), c.pixels) << c.step;
    EXPECT_NEAR(mapping.ToWorld({540, c.pixels}).z, c.ahead, 0.05) << c.step;
  }
  // Slower than about 10 pixels a frame the ink outlasts a stroke the height of the screen.
  EXPECT_GT(InkLasts(10), 2340);
  EXPECT_LT(InkLasts(11), 2340);
}

TEST_F(StageGuideFigures, TheGunIsThisHighAboveTheAgentsFeet) {
  const PlayerController* agent = Find<PlayerController>();
  ASSERT_TRUE(agent && agent->hitPoint);
  EXPECT_FLOAT_EQ(agent->hitPoint->GetTransform().LocalPosition().y, 1.25f);
}

}  // namespace
}  // namespace sa::app
