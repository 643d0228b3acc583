#pragma once
#include <cstdint>

namespace sa::physics {

struct BodyRecord;
struct ColliderRecord;

/// How a Bullet object moves: not at all (a collider without a body), by its transform, or by
/// the simulation.
enum class BodyKind : std::uint8_t { Static, Kinematic, Dynamic };

/// What a Bullet collision object stands for; kept in its user pointer so the pair filter, the
/// contact scan and the queries can get back to our records.
struct Proxy {
  BodyKind kind = BodyKind::Static;
  bool trigger = false;
  bool hasIgnores = false;           ///< some collider of this object has an ignore entry
  bool isBody = false;               ///< this is a body's own rigid body (its solid parts)
  int layer = 0;                     ///< layer used by the collision matrix
  ColliderRecord* single = nullptr;  ///< the collider of a standalone object
  BodyRecord* body = nullptr;        ///< the body this object is, or the body a trigger rides on
};

/// The collider behind contact or query index `childIndex` of `proxy` (null when none).
ColliderRecord* ColliderAt(const Proxy& proxy, int childIndex);

}  // namespace sa::physics
