#pragma once
#include <array>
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
  std::uint32_t bodySerial = 0;      ///< registration serial of `body` (0: none)
  /// For a body's own object: serials of the bodies on its object's ancestors, nearest first,
  /// as they were when its parent chain last changed (at most `carriers.size()`; serials are
  /// never reused, so one of a body gone since matches nothing). Kept here, beside what the
  /// pair filter reads anyway, so the rig rule costs no walk up the hierarchy per pair.
  std::array<std::uint32_t, 8> carriers{};
  std::uint8_t carrierCount = 0;
};

/// The collider behind contact or query index `childIndex` of `proxy` (null when none).
ColliderRecord* ColliderAt(const Proxy& proxy, int childIndex);

}  // namespace sa::physics
