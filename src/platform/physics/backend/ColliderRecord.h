#pragma once
#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <BulletCollision/CollisionShapes/btCollisionShape.h>

#include <cstdint>
#include <memory>

#include "platform/base/Math.h"
#include "platform/physics/backend/Proxy.h"
#include "platform/scene/Ref.h"

namespace sa {
class Collider;
}

namespace sa::physics {

/// The back end's side of one registered collider. A solid collider that belongs to a body is
/// a part of that body's shape; any other collider (static, or a trigger) has its own Bullet
/// object that follows its transform.
struct ColliderRecord {
  Collider* collider = nullptr;  ///< registered collider; the record dies before it does
  std::uint32_t serial = 0;      ///< registration order, the key of stable contact ordering
  std::unique_ptr<btCollisionShape> shape;
  Vec3 shapeScale{1, 1, 1};  ///< lossy scale the shape was built with
  float volume = 0;          ///< of the built shape, cubic world units

  BodyRecord* owner = nullptr;    ///< body this collider belongs to (null: static)
  bool isPart = false;            ///< solid part of `owner`'s compound rather than standalone
  bool onOwnerObject = false;     ///< sits on the object of `owner`'s Rigidbody itself
  int childIndex = -1;            ///< index in the owner's compound shape
  Vec3 partOffset{0, 0, 0};       ///< centre in the owner object's rotated frame, world units
  Quat partRotation{1, 0, 0, 0};  ///< rotation relative to the owner object

  std::unique_ptr<btCollisionObject> object;  ///< standalone Bullet object (not for parts)
  Proxy proxy;                                ///< user data of `object`
  bool inWorld = false;                       ///< `object` is in the Bullet world
  bool placementDirty = true;                 ///< needs (re)building and (re)inserting
  bool shapeDirty = true;                     ///< dimensions changed since the shape was built
  bool bindDirty = true;                      ///< its owning body must be looked up again

  Vec3 lastPosition{0, 0, 0};  ///< pose last given to `object`
  Quat lastRotation{1, 0, 0, 0};
  std::uint64_t ancestry = 0;  ///< parent chain when last placed or synced
};

}  // namespace sa::physics
