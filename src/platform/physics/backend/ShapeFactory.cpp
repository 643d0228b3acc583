/*
 * Turns a collider and its object's scale into a Bullet shape of final size, together with its
 * volume. Sizes are clamped from below before the shape is made, and the volume is computed from
 * the clamped sizes so the two agree. The caller owns the result, and must build again when the
 * scale changes.
 */
#include "platform/physics/backend/ShapeFactory.h"

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>

#include <algorithm>
#include <cmath>

#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/SphereCollider.h"
#include "platform/physics/backend/Convert.h"

namespace sa::physics {
namespace {

// Degenerate sizes would break GJK; nothing in a scene is meant to be smaller than this.
constexpr float MinExtent = 1e-4f;

// Bullet's capsule height is the distance between the cap centres, so cylinder must exclude both
// caps.
std::unique_ptr<btCollisionShape> MakeCapsule(float radius, float cylinder, CapsuleDirection direction) {
  switch (direction) {
    case CapsuleDirection::X:
      return std::make_unique<btCapsuleShapeX>(radius, cylinder);
    case CapsuleDirection::Z:
      return std::make_unique<btCapsuleShapeZ>(radius, cylinder);
    case CapsuleDirection::Y:
      break;
  }
  return std::make_unique<btCapsuleShape>(radius, cylinder);
}

}  // namespace

BuiltShape BuildShape(const Collider& collider, const Vec3& scale) {
  // Mirroring scales are negative, but sizes must be positive.
  const Vec3 s = glm::abs(scale);
  BuiltShape built;
  switch (collider.Shape()) {
    case ColliderShape::Box: {
      const auto& box = static_cast<const BoxCollider&>(collider);
      // Bullet takes half extents: size 2 at scale 3 gives 3.
      const Vec3 half = glm::max(box.Size() * s * 0.5f, Vec3(MinExtent));
      built.shape = std::make_unique<btBoxShape>(ToBt(half));
      built.volume = 8 * half.x * half.y * half.z;
      break;
    }
    case ColliderShape::Sphere: {
      const auto& sphere = static_cast<const SphereCollider&>(collider);
      // A sphere cannot stretch, so the largest axis wins: radius 0.5 at scale (1, 2, 3) becomes
      // 1.5.
      const float radius = std::max(sphere.Radius() * std::max({s.x, s.y, s.z}), MinExtent);
      built.shape = std::make_unique<btSphereShape>(radius);
      built.volume = 4.0f / 3.0f * math::Pi * radius * radius * radius;
      break;
    }
    case ColliderShape::Capsule: {
      const auto& capsule = static_cast<const CapsuleCollider&>(collider);
      // The direction's numeric value indexes the scale, so the enum must keep X, Y, Z as 0, 1, 2.
      const int axis = static_cast<int>(capsule.Direction());
      const float along = s[axis];
      const float across = std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
      const float radius = std::max(capsule.Radius() * across, MinExtent);
      // The collider's height includes the caps: height 2 with radius 0.5 leaves 1. A height below
      // the diameter leaves 0, which makes a sphere.
      const float cylinder = std::max(capsule.Height() * along - 2 * radius, 0.0f);
      built.shape = MakeCapsule(radius, cylinder, capsule.Direction());
      // A cylinder plus two half spheres, with the common factor taken out.
      built.volume = math::Pi * radius * radius * (cylinder + 4.0f / 3.0f * radius);
      break;
    }
  }
  return built;
}

}  // namespace sa::physics
