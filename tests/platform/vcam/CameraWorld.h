#pragma once
#include <string>

#include "platform/scene/World.h"
#include "platform/time/Time.h"
#include "platform/vcam/CameraBrain.h"
#include "platform/vcam/CameraLens.h"
#include "platform/vcam/VirtualCamera.h"

namespace sa::test {

/// A tiny world with a main camera, a brain and a clock, stepped one camera phase at a time.
class CameraWorld {
 public:
  CameraWorld() : mainCamera(world.CreateObject("Main Camera")) { brain.SetMainCamera(&mainCamera); }

  /// A camera that keeps its own transform (no body, no aim) at `position`.
  VirtualCamera& StillCamera(std::string name, const Vec3& position, int priority, float fieldOfView = 60) {
    GameObject& object = world.CreateObject(std::move(name));
    object.GetTransform().SetPosition(position);
    auto& camera = object.AddComponent<VirtualCamera>();
    camera.SetBodyKind(BodyKind::DoNothing);
    camera.SetAimKind(AimKind::DoNothing);
    camera.SetPriority(priority);
    camera.SetFieldOfView(fieldOfView);
    return camera;
  }

  /// One frame of `realDelta` real seconds, camera phase only.
  void Frame(float realDelta = 0.1f) {
    time.BeginFrame(realDelta);
    brain.OnCameras(time);
  }
  void Frames(int count, float realDelta = 0.1f) {
    for (int i = 0; i < count; ++i) Frame(realDelta);
  }

  Vec3 MainPosition() const { return mainCamera.GetTransform().Position(); }
  float MainFieldOfView() const { return mainCamera.GetComponent<CameraLens>()->FieldOfView(); }

  World world;
  Time time;
  CameraBrain brain{world};
  GameObject& mainCamera;
};

}  // namespace sa::test
