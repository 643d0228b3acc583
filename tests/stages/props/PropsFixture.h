#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "camera/VirtualCameraManager.h"
#include "platform/device/Haptics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/vcam/VirtualCamera.h"
#include "support/AgentFixture.h"

namespace sa::test {

/// The agent's game scene (`AgentFixture`) playing the props yard
/// (tests/stages/props/content/stages/Props.json): the real window, button, crane load, low
/// load, rope-held load and elevator prefabs round the agent, targets that cannot fire, a
/// bystander, and a reserve life so that no kill wins the stage.
class PropsFixture : public AgentFixture {
 protected:
  PropsFixture() {
    const std::filesystem::path source = std::getenv("SA_SOURCE_DIR");
    std::filesystem::copy(
        source / "tests/stages/props/content/stages", content / "stages",
        std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
  }

  /// Loads the game with the yard in slot 0 and starts it.
  void StartYard() {
    PlaceStage(0, "Props");
    LoadGame();
    StartStage();
    ASSERT_EQ(Game().state, PlayerState::Game);
  }

  /// Component `T` on the yard's object `path` ("Crane/Load").
  template <typename T>
  T& Yard(const std::string& path) {
    GameObject* object = CurrentStage().GetGameObject().FindChild(path);
    EXPECT_NE(object, nullptr) << path;
    T* component = object ? object->GetComponent<T>() : nullptr;
    EXPECT_NE(component, nullptr) << path;
    return *component;
  }

  /// The whole stage off and on again, as a retry resets it.
  void ResetStage() {
    GameObject& stage = CurrentStage().GetGameObject();
    stage.SetActive(false);
    stage.SetActive(true);
    Frames(1);
  }

  /// Moves `body` straight to `to` at `speed` units per second of game time, one step per
  /// frame, as a scripted walk would; stops early when `stop` holds. Returns whether it stopped.
  bool Walk(GameObject& body, const Vec3& to, float speed, const std::function<bool()>& stop) {
    Transform& transform = body.GetTransform();
    for (int frame = 0; frame < 600; ++frame) {
      if (stop()) return true;
      const Vec3 at = transform.Position();
      const float step = speed / 60.0f;
      if (glm::distance(at, to) <= step) {
        transform.SetPosition(to);
        Frames(5);
        return stop();
      }
      transform.SetPosition(at + glm::normalize(to - at) * step);
      Frames(1);
    }
    return stop();
  }

  /// Gives the camera manager a `Default` camera (the spine's scene has none), so a shake shows.
  VirtualCamera& DefaultCamera() {
    VirtualCameraManager& cameras = *VirtualCameraManager::Instance();
    VirtualCamera& camera = engine.GetWorld().CreateObject("DefaultCamera").AddComponent<VirtualCamera>();
    if (cameras.cameras.empty()) cameras.cameras.resize(1);
    cameras.cameras[0] = &camera;
    return camera;
  }

  /// Haptic pulses played so far.
  std::size_t Pulses() { return static_cast<RecordingHaptics&>(engine.GetHaptics()).Played().size(); }
};

}  // namespace sa::test
