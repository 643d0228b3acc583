#pragma once
#include <vector>

#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "platform/scene/World.h"
#include "platform/time/EngineSystem.h"
#include "platform/vcam/CameraBlend.h"
#include "platform/vcam/CameraState.h"

namespace sa {

class Time;
class VirtualCamera;
class World;

/// Which clock the brain runs on: cameras' damping, noise and blends.
enum class CameraClock {
  Game,  ///< game time: slow motion stretches blends, time scale 0 holds them
  Real,  ///< real time, whatever the time scale
};

/// Puts the virtual cameras on the main camera. Every frame, in `OnCameras` (after
/// `LateUpdate`), it advances every active virtual camera, picks the live one (highest
/// priority; among equals the most recently activated), blends from what was on screen to it
/// with the default blend when it changes, and writes the result to the main camera's
/// transform and `CameraLens`. While no virtual camera is active the main camera is left as it
/// is. A change of live camera during a blend starts a new blend from the blended state.
class CameraBrain : public EngineSystem {
 public:
  /// A brain over the virtual cameras of `world`, which must outlive it.
  explicit CameraBrain(World& world);

  /// The object the brain drives (null: none; cameras still advance). A `CameraLens` is added
  /// to it when it has none.
  void SetMainCamera(GameObject* camera);
  GameObject* MainCamera() const { return mainCamera.Get(); }

  /// The blend used whenever the live camera changes.
  const CameraBlendDef& DefaultBlend() const { return defaultBlend; }
  void SetDefaultBlend(const CameraBlendDef& blend);
  /// Changes only the style of the default blend.
  void SetDefaultBlendStyle(BlendStyle style) { defaultBlend.style = style; }

  /// The clock cameras and blends advance on; game time unless set.
  CameraClock Clock() const { return clock; }
  void SetClock(CameraClock value) { clock = value; }

  /// The live virtual camera (the one blended to, during a blend); nullptr when none.
  VirtualCamera* ActiveCamera() const;
  /// True while a blend to the live camera is under way.
  bool IsBlending() const { return blend.active; }
  /// Share of the current blend done, in [0, 1]; 1 when not blending.
  float BlendProgress() const;
  /// What the brain put on screen last; meaningful once `HasOutput()`.
  const CameraState& Output() const { return output; }
  /// True once some frame had a live camera.
  bool HasOutput() const { return hasOutput; }

  void OnCameras(const Time& time) override;

 private:
  struct Blend {
    Ref<VirtualCamera> fromCamera;  ///< followed while it stays active; null for a snapshot
    CameraState fromState;
    CameraBlendDef def;
    float elapsed = 0;
    bool active = false;
  };

  void Step(float deltaTime);
  void CollectCameras();
  VirtualCamera* PickLive() const;
  CameraState Current(VirtualCamera* target) const;
  void StartBlend(VirtualCamera* previous, const CameraState& onScreen);
  void WriteMainCamera();

  LiveList<VirtualCamera> liveCameras;
  Ref<GameObject> mainCamera;
  CameraBlendDef defaultBlend;
  CameraClock clock = CameraClock::Game;
  Ref<VirtualCamera> live;
  bool hadLive = false;
  Blend blend;
  CameraState output;
  bool hasOutput = false;
  std::vector<VirtualCamera*> cameras;  ///< this frame's active cameras, in activation order
};

}  // namespace sa
