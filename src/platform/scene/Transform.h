#pragma once
#include "platform/base/Math.h"

namespace sa {

class GameObject;

/// Which frame a relative move or rotation is expressed in.
enum class Space { Self, World };

/// Position, rotation and scale of a game object relative to its parent. World values are
/// derived from the parent chain and kept until this transform or one of its ancestors changes
/// (a local value is set, or the object moves to another parent), so they are never stale and a
/// read of an unchanged transform costs nothing. Each is computed exactly as composing the chain
/// anew would compute it.
class Transform {
 public:
  explicit Transform(GameObject& owner) : owner(owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  /// The object this transform places.
  GameObject& Owner() const { return owner; }
  /// The parent's transform, or nullptr for a root object.
  Transform* Parent() const;

  const Vec3& LocalPosition() const { return localPosition; }
  void SetLocalPosition(const Vec3& position) {
    localPosition = position;
    Invalidate();
  }
  const Quat& LocalRotation() const { return localRotation; }
  void SetLocalRotation(const Quat& rotation);
  const Vec3& LocalScale() const { return localScale; }
  void SetLocalScale(const Vec3& scale) {
    localScale = scale;
    Invalidate();
  }

  /// World position in world units.
  Vec3 Position() const;
  void SetPosition(const Vec3& position);
  /// World rotation.
  Quat Rotation() const;
  void SetRotation(const Quat& rotation);
  /// World Euler angles in degrees, each in [0, 360).
  Vec3 EulerAngles() const;
  void SetEulerAngles(const Vec3& degrees);
  /// Local Euler angles in degrees, each in [0, 360).
  Vec3 LocalEulerAngles() const;
  void SetLocalEulerAngles(const Vec3& degrees);
  /// Product of the scales down the chain (exact for uniform and axis-aligned scales).
  Vec3 LossyScale() const;

  /// World +z of this object.
  Vec3 Forward() const;
  /// World +x of this object.
  Vec3 Right() const;
  /// World +y of this object.
  Vec3 Up() const;

  /// Matrix from this object's local space to world space.
  Mat4 LocalToWorld() const;
  /// Matrix from world space to this object's local space.
  Mat4 WorldToLocal() const;
  Vec3 TransformPoint(const Vec3& local) const;
  Vec3 InverseTransformPoint(const Vec3& world) const;
  Vec3 TransformDirection(const Vec3& local) const;
  Vec3 InverseTransformDirection(const Vec3& world) const;

  /// Moves by `delta`, expressed in this object's axes (`Space::Self`) or the world's.
  void Translate(const Vec3& delta, Space space = Space::Self);
  /// Rotates by Euler angles in degrees about this object's axes or the world's.
  void Rotate(const Vec3& degrees, Space space = Space::Self);
  /// Turns so that forward points at `target` (world point) with `up` as the up hint.
  void LookAt(const Vec3& target, const Vec3& up = math::Up);

 private:
  friend class GameObject;
  /// The world values of this transform and its whole subtree are stale. A stale transform's
  /// descendants are all stale too, so the walk stops at one that already is.
  void Invalidate();
  /// Brings the world values up to date, the parent's first.
  void Refresh() const;

  GameObject& owner;
  Vec3 localPosition{0, 0, 0};
  Quat localRotation{1, 0, 0, 0};
  Vec3 localScale{1, 1, 1};
  mutable bool stale = true;
  mutable bool inverseStale = true;
  mutable Mat4 localToWorld{1.0f};
  mutable Mat4 worldToLocal{1.0f};
  mutable Vec3 worldPosition{0, 0, 0};
  mutable Quat worldRotation{1, 0, 0, 0};
  mutable Vec3 worldScale{1, 1, 1};
};

}  // namespace sa
