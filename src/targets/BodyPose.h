#pragma once
#include "platform/base/Math.h"

namespace sa {
class Animator;
class GameObject;
class Transform;
}  // namespace sa

/// The starting pose shared by targets and bystanders: noted when the body is enabled, taken
/// back when it is reset, so resetting a stage puts every body where the designer stood it.
class BodyPose {
 public:
  /// Notes `transform`'s local position and local Euler angles (degrees) as the pose to return to.
  static void Record(const sa::Transform& transform, sa::Vec3& position, sa::Vec3& eulerAngles);
  /// Alive again at the noted pose: `animator` (when there is one) on, `body`'s local position
  /// and Euler angles back, and its own rigid body, if any, frozen and still.
  static void Restore(sa::GameObject& body, sa::Animator* animator, const sa::Vec3& position,
                      const sa::Vec3& eulerAngles);
};
