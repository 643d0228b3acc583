#pragma once
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "platform/vcam/CameraAim.h"
#include "platform/vcam/CameraBody.h"
#include "platform/vcam/CameraNoise.h"
#include "platform/vcam/CameraState.h"

namespace sa {

template <typename T>
class FieldList;

/// A camera rig the brain can put on screen. It is a candidate while its object is active
/// (and the component enabled); the brain shows the active one with the highest priority.
///
/// Each frame the brain calls `Advance`: the body places the camera (follow target plus
/// offset, damped), the aim turns it (towards the look-at target's tracked point, damped), and
/// that pose is written to the camera's own transform, so a camera whose targets are cleared
/// stays where it was. Without a target, or with a do-nothing kind, the transform's own
/// position or rotation is used. Noise is then added to the state only, never to the transform.
class VirtualCamera : public Component {
 public:
  /// The component type name content uses.
  static constexpr const char* TypeName = "VirtualCamera";
  /// Declares the designer fields: priority, follow, lookAt, fieldOfView, bodyKind,
  /// followOffset, binding, positionDamping, yawDamping, aimKind, trackedObjectOffset,
  /// lookAtDamping, noisePositionAmplitude, noiseRotationAmplitude, noiseFrequency,
  /// amplitudeGain, frequencyGain, noiseSeed.
  static void DescribeFields(FieldList<VirtualCamera>& fields);

  /// Higher wins; among equals the most recently activated camera wins.
  int Priority() const { return priority; }
  void SetPriority(int value) { priority = value; }

  /// The object the body follows; null when none (then the body does nothing).
  const Ref<GameObject>& Follow() const { return follow; }
  void SetFollow(Ref<GameObject> target) { follow = target; }
  /// The object the aim tracks; null when none (then the aim does nothing).
  const Ref<GameObject>& LookAt() const { return lookAt; }
  void SetLookAt(Ref<GameObject> target) { lookAt = target; }

  /// Vertical field of view of the lens in degrees, in (0, 180).
  float FieldOfView() const { return fieldOfView; }
  void SetFieldOfView(float degrees);

  /// How the camera places itself; follow-with-offset unless set.
  BodyKind GetBodyKind() const { return bodyKind; }
  void SetBodyKind(BodyKind kind) { bodyKind = kind; }
  /// The follow-with-offset settings, or nullptr when the body is of another kind.
  FollowBody* GetFollowBody() { return bodyKind == BodyKind::FollowOffset ? &followBody : nullptr; }
  const FollowBody* GetFollowBody() const {
    return bodyKind == BodyKind::FollowOffset ? &followBody : nullptr;
  }

  /// How the camera turns; tracked-point unless set.
  AimKind GetAimKind() const { return aimKind; }
  void SetAimKind(AimKind kind) { aimKind = kind; }
  /// The tracked-point settings, or nullptr when the aim is of another kind.
  TrackedAim* GetTrackedAim() { return aimKind == AimKind::TrackedPoint ? &trackedAim : nullptr; }
  const TrackedAim* GetTrackedAim() const { return aimKind == AimKind::TrackedPoint ? &trackedAim : nullptr; }

  /// The shake channel; its gains may be changed at any time.
  CameraNoise& Noise() { return noise; }
  const CameraNoise& Noise() const { return noise; }

  /// Makes the next `Advance` jump straight to the targets, without damping (also done each
  /// time the camera becomes active).
  void SnapToTargets() { snapPending = true; }

  /// Computes this frame's state after `deltaTime` seconds (>= 0); called by the brain once per
  /// frame for every active camera.
  void Advance(float deltaTime);
  /// The state computed by the last `Advance` (the transform's pose before the first one).
  const CameraState& State() const { return state; }

  void Awake() override;
  void OnEnable() override;

 private:
  Vec3 PlaceBody(float deltaTime, bool snap);
  Quat TurnAim(const Vec3& position, float deltaTime, bool snap);
  Quat BindingFrame(const Transform& target, float deltaTime, bool snap);
  void AddNoise(const Vec3& position, const Quat& rotation);

  int priority = 10;
  float fieldOfView = 60;
  Ref<GameObject> follow;
  Ref<GameObject> lookAt;
  BodyKind bodyKind = BodyKind::FollowOffset;
  FollowBody followBody;
  AimKind aimKind = AimKind::TrackedPoint;
  TrackedAim trackedAim;
  CameraNoise noise;
  CameraState state;
  double noiseTime = 0;
  float headingYaw = 0;            ///< damped heading of the follow target, degrees
  Quat frameRotation{1, 0, 0, 0};  ///< damped rotation of the follow target (`Target` binding)
  bool snapPending = true;
};

}  // namespace sa
