/*
 * Converts between an object's local transform and its world pose by walking the parent chain.
 * ReadWorldPose folds in one ancestor at a time, nearest first, and WriteWorldPose undoes the
 * parent's pose obtained from it. Ancestors must therefore hold their final pose before a child is
 * written.
 */
#include "platform/physics/backend/Pose.h"

#include <glm/geometric.hpp>

#include "platform/scene/GameObject.h"

namespace sa::physics {

WorldPose ReadWorldPose(const GameObject& object) {
  const Transform& own = object.GetTransform();
  WorldPose pose;
  pose.position = own.LocalPosition();
  pose.rotation = own.LocalRotation();
  pose.scale = own.LocalScale();
  std::uint64_t hash = 1469598103934665603ull;
  for (const GameObject* parent = object.Parent(); parent; parent = parent->Parent()) {
    const Transform& t = parent->GetTransform();
    // Scale, rotate, then translate: local x 1 under an unrotated parent at x 5 with scale 2 lands
    // at 7.
    pose.position = t.LocalPosition() + t.LocalRotation() * (t.LocalScale() * pose.position);
    pose.rotation = t.LocalRotation() * pose.rotation;
    pose.scale = t.LocalScale() * pose.scale;
    // Multiplying after each xor makes the hash depend on the order of the ancestors too.
    hash = (hash ^ reinterpret_cast<std::uintptr_t>(parent)) * 1099511628211ull;
    ++pose.depth;
  }
  pose.ancestry = hash;
  return pose;
}

void WriteWorldPose(GameObject& object, const Vec3& position, const Quat& rotation) {
  Transform& own = object.GetTransform();
  const GameObject* parent = object.Parent();
  if (!parent) {
    own.SetLocalPosition(position);
    own.SetLocalRotation(rotation);
    return;
  }
  const WorldPose parentPose = ReadWorldPose(*parent);
  const Quat inverse = glm::inverse(parentPose.rotation);
  // Undoes the composition in reverse order: world x 7 under that same parent gives (7 - 5) / 2 =
  // 1.
  own.SetLocalPosition((inverse * (position - parentPose.position)) / parentPose.scale);
  own.SetLocalRotation(inverse * rotation);
}

Vec3 PosePoint(const WorldPose& pose, const Vec3& local) {
  return pose.position + pose.rotation * (pose.scale * local);
}

}  // namespace sa::physics
