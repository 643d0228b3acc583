#include "platform/vcam/VirtualCamera.h"

#include <cmath>
#include <string>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/base/Assert.h"
#include "platform/content/FieldList.h"
#include "platform/log/Log.h"
#include "platform/scene/Transform.h"
#include "platform/vcam/ValueNoise.h"

namespace sa {
namespace {

// Share of the remaining gap an exponential approach with time constant `seconds` closes in
// `deltaTime`. Composes exactly: two half steps close what one whole step does, so the motion
// does not depend on the frame rate.
float DampFactor(float seconds, float deltaTime) {
  if (seconds <= 0) return 1;
  return 1 - std::exp(-deltaTime / seconds);
}

Quat ShortSlerp(const Quat& from, Quat to, float t) {
  if (glm::dot(from, to) < 0) to = -to;
  return glm::normalize(glm::slerp(from, to, t));
}

// Noise channels: three of position, three of rotation.
constexpr std::uint32_t PositionChannel = 0;
constexpr std::uint32_t RotationChannel = 3;

constexpr float FallbackFieldOfView = 60;

// Declares a designer field kept inside one of the settings structs, which a member pointer of
// the camera itself cannot reach.
template <typename V, typename Access>
void AddSetting(FieldList<VirtualCamera>& fields, std::string name, Access access, int enumCount = 0) {
  FieldInfo info{std::move(name), detail::KindOf<V>(), nullptr, nullptr, enumCount};
  info.address = [access](Component& component) -> void* {
    return &access(static_cast<VirtualCamera&>(component));
  };
  fields.Fields().push_back(std::move(info));
}

}  // namespace

void VirtualCamera::DescribeFields(FieldList<VirtualCamera>& fields) {
  fields.Add("priority", &VirtualCamera::priority)
      .Add("follow", &VirtualCamera::follow)
      .Add("lookAt", &VirtualCamera::lookAt)
      .Add("fieldOfView", &VirtualCamera::fieldOfView)
      .Add("bodyKind", &VirtualCamera::bodyKind, 2);
  AddSetting<Vec3>(fields, "followOffset",
                   [](VirtualCamera& c) -> Vec3& { return c.followBody.followOffset; });
  AddSetting<FollowBinding>(
      fields, "binding", [](VirtualCamera& c) -> FollowBinding& { return c.followBody.binding; }, 3);
  AddSetting<Vec3>(fields, "positionDamping",
                   [](VirtualCamera& c) -> Vec3& { return c.followBody.positionDamping; });
  AddSetting<float>(fields, "yawDamping", [](VirtualCamera& c) -> float& { return c.followBody.yawDamping; });
  fields.Add("aimKind", &VirtualCamera::aimKind, 2);
  AddSetting<Vec3>(fields, "trackedObjectOffset",
                   [](VirtualCamera& c) -> Vec3& { return c.trackedAim.trackedObjectOffset; });
  AddSetting<float>(fields, "lookAtDamping",
                    [](VirtualCamera& c) -> float& { return c.trackedAim.lookAtDamping; });
  AddSetting<Vec3>(fields, "noisePositionAmplitude",
                   [](VirtualCamera& c) -> Vec3& { return c.noise.positionAmplitude; });
  AddSetting<Vec3>(fields, "noiseRotationAmplitude",
                   [](VirtualCamera& c) -> Vec3& { return c.noise.rotationAmplitude; });
  AddSetting<float>(fields, "noiseFrequency", [](VirtualCamera& c) -> float& { return c.noise.frequency; });
  AddSetting<float>(fields, "amplitudeGain",
                    [](VirtualCamera& c) -> float& { return c.noise.amplitudeGain; });
  AddSetting<float>(fields, "frequencyGain",
                    [](VirtualCamera& c) -> float& { return c.noise.frequencyGain; });
  AddSetting<int>(fields, "noiseSeed", [](VirtualCamera& c) -> int& { return c.noise.seed; });
}

void VirtualCamera::Awake() {
  // Content writes the fields directly; a lens the brain could not hand to the renderer is
  // reported here, once, instead of failing an assert mid-frame.
  if (!(fieldOfView > 0 && fieldOfView < 180)) {
    log::Error(
        "vcam: " + GetGameObject().Path() + ": VirtualCamera.fieldOfView: " + std::to_string(fieldOfView) +
        " is outside (0, 180) degrees; using " + std::to_string(static_cast<int>(FallbackFieldOfView)));
    fieldOfView = FallbackFieldOfView;
  }
}

void VirtualCamera::SetFieldOfView(float degrees) {
  SA_ASSERT(degrees > 0 && degrees < 180,
            "vcam: " + ObjectPath() + ": field of view must be in (0, 180) degrees");
  fieldOfView = degrees;
}

void VirtualCamera::OnEnable() {
  // A camera that comes back after a while must not sweep across the scene from where it was
  // left: its first frame goes straight to its targets.
  snapPending = true;
  state = {GetTransform().Position(), GetTransform().Rotation(), fieldOfView};
}

Quat VirtualCamera::BindingFrame(const Transform& target, float deltaTime, bool snap) {
  switch (followBody.binding) {
    case FollowBinding::World:
      return Quat(1, 0, 0, 0);
    case FollowBinding::Target: {
      const Quat targetRotation = target.Rotation();
      frameRotation =
          snap ? targetRotation
               : ShortSlerp(frameRotation, targetRotation, DampFactor(followBody.yawDamping, deltaTime));
      return frameRotation;
    }
    case FollowBinding::TargetHeading: {
      const Vec3 forward = target.Forward();
      // A target looking straight up or down has no heading; keep the last one.
      if (forward.x * forward.x + forward.z * forward.z > 1e-8f) {
        const float yaw = std::atan2(forward.x, forward.z) * math::RadToDeg;
        headingYaw = snap ? yaw
                          : headingYaw + math::DeltaAngle(headingYaw, yaw) *
                                             DampFactor(followBody.yawDamping, deltaTime);
      }
      return math::AngleAxis(headingYaw, math::Up);
    }
  }
  return Quat(1, 0, 0, 0);
}

Vec3 VirtualCamera::PlaceBody(float deltaTime, bool snap) {
  Transform& self = GetTransform();
  const Vec3 current = self.Position();
  GameObject* target = follow.Get();
  if (bodyKind != BodyKind::FollowOffset || !target) return current;

  const Transform& targetTransform = target->GetTransform();
  const Quat frame = BindingFrame(targetTransform, deltaTime, snap);
  const Vec3 desired = targetTransform.Position() + frame * followBody.followOffset;
  Vec3 placed = desired;
  if (!snap) {
    // Damp each axis of the binding frame on its own, so a designer can keep height rigid while
    // the camera trails softly behind.
    Vec3 gap = glm::inverse(frame) * (desired - current);
    gap.x *= DampFactor(followBody.positionDamping.x, deltaTime);
    gap.y *= DampFactor(followBody.positionDamping.y, deltaTime);
    gap.z *= DampFactor(followBody.positionDamping.z, deltaTime);
    placed = current + frame * gap;
  }
  self.SetPosition(placed);
  return placed;
}

Quat VirtualCamera::TurnAim(const Vec3& position, float deltaTime, bool snap) {
  Transform& self = GetTransform();
  const Quat current = self.Rotation();
  GameObject* target = lookAt.Get();
  if (aimKind != AimKind::TrackedPoint || !target) return current;

  const Transform& targetTransform = target->GetTransform();
  const Vec3 point = targetTransform.Position() + targetTransform.Rotation() * trackedAim.trackedObjectOffset;
  const Vec3 toPoint = point - position;
  // Standing on the tracked point gives no direction: keep the rotation we have.
  if (glm::dot(toPoint, toPoint) < 1e-10f) return current;
  const Quat desired = math::LookRotation(toPoint, math::Up);
  const Quat turned =
      snap ? desired : ShortSlerp(current, desired, DampFactor(trackedAim.lookAtDamping, deltaTime));
  self.SetRotation(turned);
  return turned;
}

void VirtualCamera::AddNoise(const Vec3& position, const Quat& rotation) {
  state = {position, rotation, fieldOfView};
  if (noise.amplitudeGain == 0) return;
  const ValueNoise source(static_cast<std::uint32_t>(noise.seed));
  Vec3 move;
  Vec3 turn;
  for (int axis = 0; axis < 3; ++axis) {
    const auto channel = static_cast<std::uint32_t>(axis);
    move[axis] = noise.positionAmplitude[axis] * source.Sample(PositionChannel + channel, noiseTime);
    turn[axis] = noise.rotationAmplitude[axis] * source.Sample(RotationChannel + channel, noiseTime);
  }
  state.position = position + rotation * (move * noise.amplitudeGain);
  state.rotation = glm::normalize(rotation * math::FromEuler(turn * noise.amplitudeGain));
}

void VirtualCamera::Advance(float deltaTime) {
  SA_ASSERT(deltaTime >= 0, "vcam: " + ObjectPath() + ": a camera cannot advance by negative time");
  const bool snap = snapPending;
  snapPending = false;
  const Vec3 position = PlaceBody(deltaTime, snap);
  const Quat rotation = TurnAim(position, deltaTime, snap);
  // The noise clock runs on even while the gain is 0, so a shake that starts later does not
  // always begin at the same phase.
  noiseTime += static_cast<double>(deltaTime) * noise.frequency * noise.frequencyGain;
  AddNoise(position, rotation);
}

}  // namespace sa
