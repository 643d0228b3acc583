/*
 * Converts between local values, which are stored, and world values, which are cached and rebuilt
 * on demand. Setters end in Invalidate, which marks the subtree stale; getters call Refresh, which
 * updates the ancestors first. World setters translate their argument into the parent's frame and
 * then go through the local setters. Even const reads may write the mutable cache.
 */
#include "platform/scene/Transform.h"

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/scene/GameObject.h"

namespace sa {

Transform* Transform::Parent() const {
  GameObject* parent = owner.Parent();
  return parent ? &parent->GetTransform() : nullptr;
}

void Transform::SetLocalRotation(const Quat& rotation) {
  localRotation = glm::normalize(rotation);
  Invalidate();
}

void Transform::Invalidate() {
  // Stopping here relies on Refresh cleaning the parent before the child: below a stale transform
  // nothing can be clean. A stale transform also has inverseStale set already.
  if (stale) return;
  stale = true;
  inverseStale = true;
  for (std::size_t i = 0; i < owner.ChildCount(); ++i) owner.Child(i).GetTransform().Invalidate();
}

void Transform::Refresh() const {
  if (!stale) return;
  // NOTE: each value is composed exactly as reading it through the parent chain always did
  // (matrix, rotation and scale products, the position through the parent's matrix), so a
  // cached value is bit for bit the one a fresh walk up the chain would give.
  Mat4 local = glm::translate(Mat4(1.0f), localPosition) * glm::mat4_cast(localRotation);
  // Scale is multiplied in last and so acts on a point first: with position x = 1, no rotation and
  // scale 2, local x = 1 lands at 1 * 2 + 1 = 3.
  local = glm::scale(local, localScale);
  if (const Transform* parent = Parent()) {
    parent->Refresh();
    localToWorld = parent->localToWorld * local;
    worldPosition = Vec3(parent->localToWorld * Vec4(localPosition, 1.0f));
    worldRotation = parent->worldRotation * localRotation;
    worldScale = parent->worldScale * localScale;
  } else {
    localToWorld = local;
    worldPosition = localPosition;
    worldRotation = localRotation;
    worldScale = localScale;
  }
  stale = false;
}

Vec3 Transform::Position() const {
  Refresh();
  return worldPosition;
}

void Transform::SetPosition(const Vec3& position) {
  const Transform* parent = Parent();
  // Under an unrotated parent at x = 10 with scale 2, world x = 16 becomes local x = 3.
  SetLocalPosition(parent ? parent->InverseTransformPoint(position) : position);
}

Quat Transform::Rotation() const {
  Refresh();
  return worldRotation;
}

void Transform::SetRotation(const Quat& rotation) {
  const Transform* parent = Parent();
  // World rotation is parent * local, so the parent's inverse goes on the left; a parent turned 30
  // degrees and a target of 90 about the same axis leave 60.
  SetLocalRotation(parent ? glm::inverse(parent->Rotation()) * rotation : rotation);
}

Vec3 Transform::EulerAngles() const { return math::ToEuler(Rotation()); }
void Transform::SetEulerAngles(const Vec3& degrees) { SetRotation(math::FromEuler(degrees)); }
Vec3 Transform::LocalEulerAngles() const { return math::ToEuler(localRotation); }
void Transform::SetLocalEulerAngles(const Vec3& degrees) { SetLocalRotation(math::FromEuler(degrees)); }

Vec3 Transform::LossyScale() const {
  Refresh();
  return worldScale;
}

Vec3 Transform::Forward() const { return Rotation() * math::Forward; }
Vec3 Transform::Right() const { return Rotation() * math::Right; }
Vec3 Transform::Up() const { return Rotation() * math::Up; }

Mat4 Transform::LocalToWorld() const {
  Refresh();
  return localToWorld;
}

Mat4 Transform::WorldToLocal() const {
  Refresh();
  // The inverse has its own flag, so transforms that are only read forwards never pay for a matrix
  // inversion.
  if (inverseStale) {
    worldToLocal = glm::inverse(localToWorld);
    inverseStale = false;
  }
  return worldToLocal;
}

Vec3 Transform::TransformPoint(const Vec3& local) const {
  Refresh();
  return Vec3(localToWorld * Vec4(local, 1.0f));
}

Vec3 Transform::InverseTransformPoint(const Vec3& world) const {
  return Vec3(WorldToLocal() * Vec4(world, 1.0f));
}

Vec3 Transform::TransformDirection(const Vec3& local) const { return Rotation() * local; }

Vec3 Transform::InverseTransformDirection(const Vec3& world) const {
  return glm::inverse(Rotation()) * world;
}

void Transform::Translate(const Vec3& delta, Space space) {
  // The delta is rotated but not scaled, so one unit along an object's own axis is one world unit
  // whatever its scale.
  SetPosition(Position() + (space == Space::Self ? Rotation() * delta : delta));
}

void Transform::Rotate(const Vec3& degrees, Space space) {
  const Quat turn = math::FromEuler(degrees);
  // Multiplying on the right turns about the object's own axes, on the left about the world's.
  if (space == Space::Self)
    SetLocalRotation(localRotation * turn);
  else
    SetRotation(turn * Rotation());
}

void Transform::LookAt(const Vec3& target, const Vec3& up) {
  const Vec3 direction = target - Position();
  // Closer than 1e-6 units the direction is too short to be meaningful, so the rotation stays as
  // it is.
  if (glm::dot(direction, direction) < 1e-12f) return;
  SetRotation(math::LookRotation(direction, up));
}

}  // namespace sa
