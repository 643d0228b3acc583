/*
 * Draws the agent skin panels over the loaded CarGame scene and keeps a PNG of each state in the
 * test's temp folder. The fixture fills the registries, hands the content libraries to the engine
 * and lets the scene run for a moment; each test then opens a panel through its instance and calls
 * Shot, which steps the engine and writes the last frame. Few things can fail a test here: loading
 * the scene, writing a picture or finding the preview camera. How the panels look is left to
 * whoever opens the pictures.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <cstdio>
#include "app/RenderTestSupport.h"
#include "core/GameBehaviours.h"
#include "core/GameComponents.h"
#include "core/GameController.h"
#include "core/StageManager.h"
#include "platform/animation/AnimatorLibrary.h"
#include "platform/animation/StateBehaviourRegistry.h"
#include "platform/content/TemplateLibrary.h"
#include "platform/render/Png.h"
#include "platform/vcam/CameraBrain.h"
#include "platform/vcam/VirtualCamera.h"
#include "ui/AgentSkinPanel.h"
#include "ui/MenuUiController.h"
#include "ui/NewAgentPanel.h"
#include "ui/SkinController.h"

namespace sa::app::test {
namespace {

namespace fs = std::filesystem;

/// The game's own scene and content drawn offscreen with the game's lighting, so the panels are
/// seen as a player sees them.
class SkinScreens : public OffscreenScene {
 protected:
  void SetUp() override {
    OffscreenScene::SetUp();
    // A fatal failure in the base SetUp leaves only that function, so without this check the lines
    // below would go on with a renderer and engine that may not be set up.
    if (HasFatalFailure()) return;
    renderer->SetLighting(render::Lighting{});
    const std::string contentDir = std::string(std::getenv("SA_SOURCE_DIR")) + "/content";
    // The component types go into the registry before the template library is built over it, and
    // both libraries reach the engine before the scene is loaded.
    RegisterGameComponents(registry);
    templates = std::make_unique<TemplateLibrary>(contentDir, registry);
    engine->SetTemplates(*templates);
    RegisterGameBehaviours(behaviours);
    animators = std::make_unique<AnimatorLibrary>(contentDir, behaviours);
    engine->Animation().SetLibrary(animators.get());
    auto loaded = engine->Scenes().LoadScene("CarGame");
    ASSERT_TRUE(loaded) << loaded.GetError().message;
    // Thirty ticks of 1/60 s give the scene half a second of game time before a test asks for a
    // panel.
    for (int i = 0; i < 30; ++i) engine->Tick(1.0 / 60.0);
  }
  void TearDown() override {
    engine->Tweens().KillAll();
    engine->GetWorld().DestroyAll();
    // The engine was given a raw pointer to a library this fixture owns, so it is cleared before
    // the library is destroyed.
    engine->Animation().SetLibrary(nullptr);
    OffscreenScene::TearDown();
  }
  /// Runs `frames` frames and returns the last; kept as `name`.png in the test's temp folder.
  render::Image Shot(const std::string& name, int frames) {
    // The loop stops one short because Frame() supplies the last frame: for 60 it ticks 59 times,
    // then draws.
    for (int i = 1; i < frames; ++i) engine->Tick(1.0 / 60.0);
    render::Image image = Frame();
    const fs::path path = fs::path(::testing::TempDir()) / ("silent-arc-skins-" + name + ".png");
    EXPECT_TRUE(render::WritePng(path.string(), image).IsOk());
    return image;
  }

  ComponentRegistry registry;
  std::unique_ptr<TemplateLibrary> templates;
  StateBehaviourRegistry behaviours;
  std::unique_ptr<AnimatorLibrary> animators;
};

TEST_F(SkinScreens, TheAgentPanelShowsThePreviewOverTheList) {
  AgentSkinPanel::Instance()->OpenPanel();
  Shot("agents", 60);
  GameObject* camera = engine->GetWorld().Find("Hud")->FindChild("AgentPanel/Studio/SkinCamera");
  ASSERT_NE(camera, nullptr);
  const Vec3 at = camera->GetTransform().Position();
  // The camera's state and place, the live virtual camera and the main camera's place are printed
  // for comparison only; none of them is asserted.
  std::printf("camera %d at %f %f %f\n", camera->IsActiveInHierarchy(), at.x, at.y, at.z);
  VirtualCamera* live = engine->Cameras().ActiveCamera();
  std::printf("live %s\n", live ? live->GetGameObject().Path().c_str() : "none");
  const Vec3 main = engine->Cameras().MainCamera()->GetTransform().Position();
  std::printf("main at %f %f %f\n", main.x, main.y, main.z);
  AgentSkinPanel::Instance()->SelectSkin(6);
  Shot("agents-6", 30);
}

TEST_F(SkinScreens, TheNewAgentPanelRevealsTheDrawnSkin) {
  MenuUiController::Instance()->MissionStart();
  // The setting, the stage number and the skin index are all in place before the panel opens.
  engine->Settings().SetInt("GetFirstNewSkin", 1);
  StageManager::Instance()->totalStageNumber = 3;
  NewAgentPanel::Instance()->randomSkin = 0;
  NewAgentPanel::Instance()->OpenPanel();
  Shot("newagent", 60);
}

}  // namespace
}  // namespace sa::app::test
