#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "aiming/PlayerController.h"
#include "camera/VirtualCameraManager.h"
#include "platform/base/Json.h"
#include "platform/vcam/VirtualCamera.h"
#include "support/Frames.h"
#include "support/SpineFixture.h"
#include "ui/ShownScreen.h"

namespace sa::test {

/// The spine's game scene with the game's real camera rig, and slot 0 holding a one-target stage
/// written in code around the start and end scripts a test names.
class StartEndFixture : public SpineFixture {
 protected:
  /// The Default camera's field of view at every set-up, before the start script eases it.
  static constexpr float SetUpFov = 46;

  StartEndFixture() {
    const std::filesystem::path source = std::getenv("SA_SOURCE_DIR");
    for (const char* folder : {"prefabs/cameras", "cutscenes"}) {
      std::filesystem::create_directories(content / folder);
      std::filesystem::copy(source / "content" / folder, content / folder,
                            std::filesystem::copy_options::recursive);
    }
    const auto scenePath = content / "scenes/CarGame.json";
    std::ifstream in(scenePath);
    Json scene = Json::parse(in);
    in.close();
    for (Json& object : scene["objects"]) {
      if (object["name"] == "Cameras")
        object = Json{{"prefab", "prefabs/cameras/CameraRig"}, {"name", "Cameras"}};
    }
    std::ofstream(scenePath) << scene.dump(1);
  }
  ~StartEndFixture() override { engine.Tweens().KillAll(); }

  /// Writes slot 0's stage: its `Stage`, the script components `scripts` (an array of component
  /// objects) on the stage's root, one stand-in target in Group1 and the objects `children`.
  void PlaceScripts(const Json& scripts, const Json& children = Json::array()) {
    Json components = Json::array({{{"type", "Stage"}, {"target", "/Stage/Group1"}, {"roundNumber", 1}}});
    for (const Json& script : scripts) components.push_back(script);
    Json objects = Json::array(
        {{{"name", "Group1"},
          {"children", Json::array({{{"name", "Target"}, {"components", {{{"type", "StandInTarget"}}}}}})}}});
    for (const Json& child : children) objects.push_back(child);
    const auto path = content / ("stages/" + StageManager::StagePath(0) + ".json");
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path) << Json{{"name", "Stage"}, {"components", components}, {"children", objects}}.dump(1);
  }

  /// Starts the stage, kills its one target and, as the victory animation does, asks the stage
  /// manager for the end script. Returns what `IsEndEvent` returned.
  bool ClearStage() {
    StartStage();
    TargetAt("Group1/Target").Hit();
    return Stages().IsEndEvent();
  }
  /// Runs frames until `seconds` of game time have passed.
  void GameSeconds(double seconds) { RunGameSeconds(engine, seconds); }
  /// Runs frames until the cleared panel opens, at most `limit` game seconds; returns the game
  /// seconds that took, or a negative number when it never opened.
  double SecondsUntilCleared(double limit) {
    const double start = GameTime();
    HeadlessRunner(engine).Run(100000, [&] { return !Cleared() && GameTime() - start < limit; });
    return Cleared() ? GameTime() - start : -1;
  }

  bool Cleared() { return ShownScreen::Now().screen == UiScreen::Cleared; }
  double GameTime() { return engine.GetTime().GameTime(); }
  Transform& Agent() { return PlayerController::Instance()->GetTransform(); }
  VirtualCamera& Camera(VirtualCameraType type) { return *VirtualCameraManager::Instance()->GetCamera(type); }
  float DefaultFov() { return Camera(VirtualCameraType::Default).FieldOfView(); }
};

/// Whether two rotations turn things the same way (q and -q are one rotation).
inline bool SameRotation(const Quat& a, const Quat& b) { return std::abs(glm::dot(a, b)) > 1 - 1e-6f; }

}  // namespace sa::test
