#pragma once
#include <cstdint>
#include <vector>

#include "camera/VirtualCameraType.h"
#include "core/GenericSingletonClass.h"
#include "platform/tween/SequenceHandle.h"
#include "platform/tween/TweenHandle.h"
#include "platform/vcam/CameraBlend.h"

namespace sa {
template <typename T>
class FieldList;
class CutscenePlayer;
class VirtualCamera;
struct FollowBody;
struct TrackedAim;
}  // namespace sa

/// The only way game code touches the virtual cameras: retargets them, sets or eases their field
/// of view, shakes the gameplay camera, moves the last-shot camera between the bullet and the
/// player, and frames the victory. Which camera is on screen is left to the camera brain (the
/// cameras' activity and priorities) and to the cut-scenes.
class VirtualCameraManager : public GenericSingletonClass<VirtualCameraManager> {
 public:
  /// The component type name content uses.
  static constexpr const char* TypeName = "VirtualCameraManager";

  /// Designer-set; element i is the camera of `VirtualCameraType` i.
  std::vector<sa::Ref<sa::VirtualCamera>> cameras;
  /// Not read by the game.
  sa::Ref<sa::VirtualCamera> cuurrCamera;
  /// The field-of-view tween started last (whichever camera it animates).
  sa::TweenHandle tweener;
  /// The shake sequence started last; a default handle until the first shake.
  sa::SequenceHandle shakeSequnce;
  /// Set once the last-shot camera has been given a bullet; never cleared.
  bool isLastAction = false;
  /// Not read by the game.
  VirtualCameraType type = VirtualCameraType::Default;

  /// Declares the designer field: cameras.
  static void DescribeFields(sa::FieldList<VirtualCameraManager>& fields);
  /// Registers the manager and, when the brain drives no camera yet, gives it the object tagged
  /// "MainCamera".
  void Awake() override;

  /// Camera `type`; nullptr (and one logged error per type) when `cameras` lacks it.
  sa::VirtualCamera* GetCamera(VirtualCameraType type);
  /// Camera `type` follows `target` (nullptr: nothing, so the body holds its place).
  void SetTarget(VirtualCameraType type, sa::GameObject* target);
  /// Camera `type` looks at `target` (nullptr: nothing, so the aim holds its rotation).
  void SetLookAt(VirtualCameraType type, sa::GameObject* target);
  /// Kills the last field-of-view tween if it still plays, then sets camera `type`'s field of
  /// view to `value` degrees at once.
  void SetFieldOfView(VirtualCameraType type, float value);
  /// Eases camera `type`'s field of view to `endValue` degrees over `duration` seconds of game
  /// time (out-quad) and remembers the tween in `tweener`; an earlier tween keeps running.
  void SmoothFieldOfView(VirtualCameraType type, float endValue, float duration);
  /// The same, then calls `handler` when the tween completes (not when it is killed).
  void SmoothFieldOfView(VirtualCameraType type, float endValue, float duration, sa::TweenCallback handler);
  /// Camera `type`'s tracked-point aim settings, or nullptr when its aim is of another kind.
  sa::TrackedAim* GetAim(VirtualCameraType type);
  /// Camera `type`'s follow-with-offset body settings, or nullptr when its body is of another kind.
  sa::FollowBody* GetBody(VirtualCameraType type);
  /// Sets camera `type`'s noise gain to `amplitude` for `shakeTime` seconds of game time, then
  /// to 0; with `isLoop`, after `loopDelay` seconds more it starts again, for ever.
  void CameraShake(VirtualCameraType type, float amplitude, float shakeTime, bool isLoop, float loopDelay);
  /// Once any shake was started: the `Default` camera's noise gain to 0 and the last shake killed.
  void CameraShakeStop();
  /// The brain's default blend style.
  void ChangeBrain(sa::BlendStyle style);
  /// The last-shot camera rides `bullet` with field of view `fieldOfView` degrees.
  void LastFireAction(sa::GameObject* bullet, float fieldOfView);
  /// Parks the last-shot camera on the player agent with field of view 60; `sender` (the
  /// cut-scene that stopped, when called as its stop handler) is ignored.
  void EndLastFireAction(sa::CutscenePlayer* sender = nullptr);
  /// The `Default` camera stops following and looking at anything, so it stays where it is.
  void PlayerCameraStop();
  /// `isLastAction`.
  bool GetLastAction() const { return isLastAction; }
  /// Frames the last kill: called when the last target dies.
  void PlayerVictory();

 private:
  std::uint8_t reportedMissing = 0;  ///< one bit per camera type already logged as missing
};
