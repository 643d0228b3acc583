#pragma once
#include <cstdint>

#include "platform/base/Math.h"

namespace sa {
class GameObject;
}

namespace sa::physics {

/// An object's world pose as the physics back end reads it: composed from the local values up
/// the parent chain, so reading it twice without a change gives bit-identical numbers.
struct WorldPose {
  Vec3 position{0, 0, 0};
  Quat rotation{1, 0, 0, 0};
  Vec3 scale{1, 1, 1};
  std::uint64_t ancestry = 0;  ///< hash of the parent chain, to notice re-parenting
  int depth = 0;               ///< number of ancestors
};

/// Reads `object`'s world pose without allocating.
WorldPose ReadWorldPose(const GameObject& object);
/// Places `object` at a world position and rotation by writing its local values under its
/// parent (exact for uniform and axis-aligned parent scales).
void WriteWorldPose(GameObject& object, const Vec3& position, const Quat& rotation);
/// Transforms a point given in `pose`'s local space (scaled) to world space.
Vec3 PosePoint(const WorldPose& pose, const Vec3& local);

}  // namespace sa::physics
