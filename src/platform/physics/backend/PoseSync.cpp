/*
 * Carries poses between scene transforms and Bullet objects: FollowTransforms reads them in before
 * a step, WriteBack puts simulated poses out after it. The records remember the last pose
 * exchanged, which is how a move made from outside is told from one the simulation made. Changes
 * of scale or parent chain are only flagged here, and the caller has to act on the flags.
 * WriteBack needs bodyOrder to list parents before children.
 */
#include "platform/physics/backend/PoseSync.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/backend/BodyRecord.h"
#include "platform/physics/backend/ColliderRecord.h"
#include "platform/physics/backend/Convert.h"
#include "platform/physics/backend/Pose.h"
#include "platform/scene/GameObject.h"

namespace sa::physics {
namespace {

/// A child body's transform is composed through its parents, so after a write-back it matches
/// the body only to rounding; a real move by a parent is far larger.
bool SamePose(const Vec3& p, const Quat& q, const Vec3& bodyP, const Quat& bodyQ) {
  // The tolerance grows with the largest coordinate, as float rounding does: about 0.00001 at the
  // origin, 0.01 at x = 999.
  const float reach = 1 + std::max({std::abs(p.x), std::abs(p.y), std::abs(p.z)});
  const float tolerance = 1e-5f * reach;
  const Vec3 d = p - bodyP;
  // A quaternion and its negative are the same rotation, hence the absolute value of the dot
  // product.
  return glm::dot(d, d) <= tolerance * tolerance && std::abs(glm::dot(q, bodyQ)) >= 1 - 1e-6f;
}

void FollowStandalone(ColliderRecord& record, btDiscreteDynamicsWorld& world, FollowResult& result) {
  const Collider& collider = *record.collider;
  const GameObject& object = collider.GetGameObject();
  const WorldPose pose = ReadWorldPose(object);
  record.proxy.layer = object.Layer();
  // A new parent chain may put the collider under another body, so its binding is looked up again;
  // its pose is still followed below in the meantime.
  if (pose.ancestry != record.ancestry) {
    record.ancestry = pose.ancestry;
    record.bindDirty = true;
    result.structureDirty = true;
  }
  // Scale is baked into the Bullet shape, so a new scale needs a new shape. The remembered pose
  // stays as it was, and placementDirty asks for the placement to be redone.
  if (pose.scale != record.shapeScale) {
    record.shapeDirty = true;
    record.placementDirty = true;
    result.structureDirty = true;
    return;
  }
  const Vec3 position = PosePoint(pose, collider.Center());
  // Exact comparison works because an unchanged hierarchy reads back bit-identical; it spares
  // resting colliders the Bullet calls.
  if (position == record.lastPosition && pose.rotation == record.lastRotation) return;
  record.lastPosition = position;
  record.lastRotation = pose.rotation;
  btCollisionObject& bulletObject = *record.object;
  bulletObject.setWorldTransform(ToBt(position, pose.rotation));
  // Objects that never wake keep stale bounds unless told.
  if (!bulletObject.isActive()) world.updateSingleAabb(&bulletObject);
}

// Compares the parent chain and scale but not the position, which changes whenever the body
// carries the part along. The record must have an owner, as it is used unchecked.
void CheckPart(ColliderRecord& record, FollowResult& result) {
  // Checked without touching the components: a stage holds thousands of parts.
  if (record.onOwnerObject) return;
  const GameObject& object = record.collider->GetGameObject();
  const WorldPose pose = ReadWorldPose(object);
  if (pose.ancestry != record.ancestry || pose.scale != record.shapeScale) {
    // Moved within or out of its body's hierarchy: find its body again and rebuild that body.
    record.bindDirty = true;
    record.owner->dirty = true;
    result.structureDirty = true;
  }
}

void FollowKinematic(BodyRecord& body, FollowResult& result, std::vector<BodyRecord*>& rechained) {
  Rigidbody& rigidbody = *body.rigidbody;
  const WorldPose pose = ReadWorldPose(rigidbody.GetGameObject());
  if (pose.ancestry != body.ancestry) {
    body.ancestry = pose.ancestry;
    body.depth = pose.depth;
    result.orderDirty = true;
    rechained.push_back(&body);
  }
  // Parts on child objects have their scale compared in CheckPart, which skips those on the body's
  // own object.
  for (const ColliderRecord* part : body.parts) {
    if (part->onOwnerObject && part->shapeScale != pose.scale) {
      body.dirty = true;
      result.structureDirty = true;
    }
  }
  if (pose.position == body.followedPosition && pose.rotation == body.followedRotation) return;
  body.followedPosition = pose.position;
  body.followedRotation = pose.rotation;
  // The rigid body itself is not moved here; Bullet reads a kinematic body's pose from its motion
  // state during the step.
  body.motion.target = body.CenterOfMassPose(pose.position, pose.rotation);
}

void FollowDynamic(BodyRecord& body, FollowResult& result, std::vector<BodyRecord*>& rechained) {
  const GameObject& object = body.rigidbody->GetGameObject();
  const Transform& transform = object.GetTransform();
  // Local values are compared exactly with those last written, so any assignment of a different
  // value counts as a move. A body never written yet is always placed from its transform.
  bool moved = !body.written || transform.LocalPosition() != body.writtenPosition ||
               transform.LocalRotation() != body.writtenRotation;
  WorldPose pose;
  bool haveObjectPose = false;
  // A moved parent changes the world pose but leaves the local values alone, so children also
  // compare world poses, with a tolerance. A root object has no parent to move it and skips this.
  if (!moved && object.Parent()) {
    pose = ReadWorldPose(object);
    haveObjectPose = true;
    Vec3 bodyPosition;
    Quat bodyRotation;
    body.ObjectPose(bodyPosition, bodyRotation);
    moved = !SamePose(pose.position, pose.rotation, bodyPosition, bodyRotation);
  }
  if (!moved) return;
  if (!haveObjectPose) pose = ReadWorldPose(object);
  if (pose.ancestry != body.ancestry) {
    body.ancestry = pose.ancestry;
    body.depth = pose.depth;
    result.orderDirty = true;
    rechained.push_back(&body);
  }
  btRigidBody& rigid = *body.body;
  const btTransform at = body.CenterOfMassPose(pose.position, pose.rotation);
  rigid.setWorldTransform(at);
  // Bullet keeps a separate pose for interpolation; left behind, it would still describe the place
  // before the teleport.
  rigid.setInterpolationWorldTransform(at);
  body.Wake();
  // Remembering the values just applied keeps the next call from taking them for another move.
  body.written = true;
  body.writtenPosition = transform.LocalPosition();
  body.writtenRotation = transform.LocalRotation();
}

}  // namespace

FollowResult FollowTransforms(std::vector<std::unique_ptr<ColliderRecord>>& colliders,
                              const std::vector<BodyRecord*>& bodyOrder, btDiscreteDynamicsWorld& world,
                              std::vector<BodyRecord*>& rechained) {
  FollowResult result;
  for (BodyRecord* body : bodyOrder) {
    if (!body->inWorld) continue;
    body->proxy.layer = body->rigidbody->GetGameObject().Layer();
    if (body->kind == BodyKind::Kinematic)
      FollowKinematic(*body, result, rechained);
    else
      FollowDynamic(*body, result, rechained);
  }
  // Parts are placed by their body and only checked for structural changes; other colliders in the
  // world, including triggers riding on a body, follow their own transforms.
  for (auto& record : colliders) {
    if (record->isPart)
      CheckPart(*record, result);
    else if (record->inWorld)
      FollowStandalone(*record, world, result);
  }
  return result;
}

void WriteBack(const std::vector<BodyRecord*>& bodyOrder) {
  // A child's local pose is computed under its parent's current pose, so writing the parent later
  // would drag the child off its body.
  for (BodyRecord* body : bodyOrder) {
    if (!body->inWorld || body->kind != BodyKind::Dynamic) continue;
    // A body that fell asleep during this step may have moved first, so it is written one last
    // time; one asleep throughout is skipped.
    if (!body->activeBeforeStep && !body->body->isActive()) continue;
    GameObject& object = body->rigidbody->GetGameObject();
    Vec3 position;
    Quat rotation;
    body->ObjectPose(position, rotation);
    WriteWorldPose(object, position, rotation);
    body->written = true;
    // Read back from the transform, not taken from the body, because FollowDynamic compares
    // exactly these local values before the next step.
    body->writtenPosition = object.GetTransform().LocalPosition();
    body->writtenRotation = object.GetTransform().LocalRotation();
    for (ColliderRecord* trigger : body->triggers) {
      if (!trigger->inWorld) continue;
      const WorldPose pose = ReadWorldPose(trigger->collider->GetGameObject());
      // Storing the new pose as the last one lets FollowStandalone find the trigger unchanged next
      // time, unless something else moves it.
      trigger->lastPosition = PosePoint(pose, trigger->collider->Center());
      trigger->lastRotation = pose.rotation;
      trigger->object->setWorldTransform(ToBt(trigger->lastPosition, trigger->lastRotation));
    }
  }
}

}  // namespace sa::physics
