#pragma once
#include <cstdint>

namespace sa {

/// How `Rigidbody::AddForce` interprets its vector.
enum class ForceMode {
  Force,           ///< newtons, spread over the next fixed step (mass matters)
  Impulse,         ///< newton-seconds, applied at once (mass matters)
  VelocityChange,  ///< world units per second added at once (mass ignored)
  Acceleration,    ///< world units per second squared over the next fixed step (mass ignored)
};

/// Degrees of freedom a body may not use, as bit flags along the world axes.
enum class RigidbodyConstraints : std::uint32_t {
  None = 0,
  FreezePositionX = 1u << 1,
  FreezePositionY = 1u << 2,
  FreezePositionZ = 1u << 3,
  FreezeRotationX = 1u << 4,
  FreezeRotationY = 1u << 5,
  FreezeRotationZ = 1u << 6,
  FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ,
  FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ,
  FreezeAll = FreezePosition | FreezeRotation,
};

/// Union of two constraint sets.
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
  return static_cast<RigidbodyConstraints>(static_cast<std::uint32_t>(a) | static_cast<std::uint32_t>(b));
}
/// Intersection of two constraint sets.
constexpr RigidbodyConstraints operator&(RigidbodyConstraints a, RigidbodyConstraints b) {
  return static_cast<RigidbodyConstraints>(static_cast<std::uint32_t>(a) & static_cast<std::uint32_t>(b));
}
/// True when every flag of `flags` is set in `set`.
constexpr bool HasAll(RigidbodyConstraints set, RigidbodyConstraints flags) { return (set & flags) == flags; }

/// Whether a query reports trigger colliders.
enum class QueryTriggers { Ignore, Collide };

/// Axis of a capsule in its object's local space.
enum class CapsuleDirection { X, Y, Z };

/// Concrete kind of a collider's shape.
enum class ColliderShape { Box, Sphere, Capsule };

}  // namespace sa
