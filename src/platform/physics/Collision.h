#pragma once
#include "platform/base/Math.h"

namespace sa {

class Collider;
class GameObject;
class Rigidbody;

/// What `OnCollisionEnter` is told about a new contact, from the receiver's side. Valid for
/// the duration of the handler only.
struct Collision {
  Collider* collider = nullptr;    ///< the other collider (never null during a handler)
  Rigidbody* rigidbody = nullptr;  ///< the other collider's body, or null when it is static
  Vec3 point{0, 0, 0};             ///< world contact point
  Vec3 normal{0, 0, 0};            ///< unit contact normal, pointing from the other towards the receiver
  Vec3 relativeVelocity{0, 0, 0};  ///< other's velocity minus the receiver's at the point, before the step

  /// The other collider's object.
  GameObject& GetGameObject() const;
};

}  // namespace sa
