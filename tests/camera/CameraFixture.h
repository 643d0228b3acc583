#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "aiming/PlayerController.h"
#include "app/GameComponents.h"
#include "art/Icons.h"
#include "camera/CameraTimeLineController.h"
#include "camera/VirtualCameraManager.h"
#include "core/GameController.h"
#include "core/TargetManager.h"
#include "platform/content/TemplateLibrary.h"
#include "platform/cutscene/CutscenePlayer.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/vcam/CameraLens.h"
#include "platform/vcam/VirtualCamera.h"
#include "support/Frames.h"
#include "support/SourceTree.h"

namespace sa::test {

/// The game's camera rig (content/prefabs/cameras/CameraRig with the real cut-scene files) in a
/// fresh engine, next to the managers it talks to, built in code: the game state, the target
/// registry and the player agent standing at the origin.
class CameraFixture : public ::testing::Test {
 protected:
  CameraFixture() {
    log::SetEcho(false);
    RegisterGameComponents(registry);
    // The rig's engine components, unless the game's registration already names them.
    if (!registry.Find("VirtualCamera")) registry.Register<VirtualCamera>();
    if (!registry.Find("CameraLens")) registry.Register<CameraLens>();
    if (!registry.Find("CutscenePlayer")) registry.Register<CutscenePlayer>();
    templates = std::make_unique<TemplateLibrary>(GameContentDir(), registry);
    engine.SetTemplates(*templates);
    art::RegisterIcons(engine.Ui().Icons());

    World& world = engine.GetWorld();
    world.CreateObject("GameController").AddComponent<GameController>();
    world.CreateObject("TargetManager").AddComponent<TargetManager>();
    player = &world.CreateObject("Player");
    player->AddComponent<PlayerController>();
    auto rig = templates->Instantiate(world, "prefabs/cameras/CameraRig");
    if (!rig) ADD_FAILURE() << rig.GetError().message;
    Frames(1);
  }
  ~CameraFixture() override {
    engine.GetWorld().DestroyAll();
    log::SetEcho(true);
  }

  void Frames(int count) { RunFrames(engine, count); }
  /// Runs 60-per-second frames until `seconds` of game time have passed.
  void GameSeconds(double seconds) { RunGameSeconds(engine, seconds); }

  /// Switches the title camera off and runs a frame, as the first stage start does.
  void LeaveTitle() {
    Camera(VirtualCameraType::StartCamera).GetGameObject().SetActive(false);
    Frames(1);
  }

  VirtualCameraManager& Cameras() { return *VirtualCameraManager::Instance(); }
  CameraTimeLineController& Timelines() { return *CameraTimeLineController::Instance(); }
  VirtualCamera& Camera(VirtualCameraType type) { return *Cameras().GetCamera(type); }
  float Fov(VirtualCameraType type) { return Camera(type).FieldOfView(); }
  CutscenePlayer& Timeline(CameraTimeLineType type) {
    return *Timelines().timelines[static_cast<std::size_t>(type)].Get();
  }
  /// The virtual camera the brain shows this frame.
  VirtualCamera* Live() { return engine.Cameras().ActiveCamera(); }

  log::Capture logLines;
  ComponentRegistry registry;
  std::unique_ptr<TemplateLibrary> templates;
  Engine engine;
  GameObject* player = nullptr;
};

}  // namespace sa::test
