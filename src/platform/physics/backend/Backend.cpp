/*
 * Keeps one record per registered collider, body and joint and turns them into Bullet objects
 * lazily. Registration and change calls unlink what is stale and raise dirty flags; SyncStructure
 * later binds colliders to bodies, rebuilds bodies, places standalone colliders, connects joints,
 * and then refreshes ignores and body order. Step syncs, steps Bullet, writes poses back, collects
 * contacts and delivers them last, when changes are allowed again. The records are owned here,
 * while components and other records hold plain pointers to them, so unlinking has to come before
 * erasing.
 */
#include "platform/physics/backend/Backend.h"

#include <algorithm>
#include <utility>

#include "platform/base/Assert.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Joint.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/backend/BodyBuilder.h"
#include "platform/physics/backend/BodyRecord.h"
#include "platform/physics/backend/ColliderRecord.h"
#include "platform/physics/backend/ContactDelivery.h"
#include "platform/physics/backend/Convert.h"
#include "platform/physics/backend/JointBuilder.h"
#include "platform/physics/backend/JointRecord.h"
#include "platform/physics/backend/Pose.h"
#include "platform/physics/backend/PoseSync.h"
#include "platform/physics/backend/Rest.h"
#include "platform/scene/World.h"

namespace sa::physics {
namespace {

// Frees the record, so raw pointers to it in other lists must be gone first. Erasing keeps the
// rest in registration order.
template <typename Record>
void EraseRecord(std::vector<std::unique_ptr<Record>>& records, const Record* record) {
  auto it = std::find_if(records.begin(), records.end(), [&](const auto& r) { return r.get() == record; });
  if (it != records.end()) records.erase(it);
}

}  // namespace

Backend::Backend(PhysicsWorld& owner, World& world, const PhysicsSettings& settings)
    : owner(owner),
      world(world),
      settings(settings),
      gravity(ToBt(settings.gravity)),
      bullet(filter, settings.solverIterations),
      queries(bullet) {
  bullet.Dynamics().setGravity(gravity);
  rechained.reserve(256);
  // Mass 0 makes it static in Bullet. ConnectJoints passes it on with b, which is null for a joint
  // without a connected body.
  fixedBody = std::make_unique<btRigidBody>(0, nullptr, &fixedShape);
  // Components made before the physics world existed join it now, in the order they went live.
  for (Component* component : world.LiveComponents()) {
    if (!component) continue;
    // Colliders and bodies may come in either order here, because colliders look for their body
    // only at the next sync.
    if (auto* rigidbody = dynamic_cast<Rigidbody*>(component))
      Register(*rigidbody);
    else if (auto* collider = dynamic_cast<Collider*>(component))
      Register(*collider);
    else if (auto* joint = dynamic_cast<Joint*>(component))
      Register(*joint);
  }
}

Backend::~Backend() {
  // Joints go first because their constraints refer to the bodies; Pull then hands velocities
  // back, so components keep their motion after the physics world is gone.
  for (auto& joint : joints) {
    Disconnect(*joint);
    joint->joint->backend = nullptr;
    joint->joint->record = nullptr;
  }
  for (auto& body : bodies) {
    Pull(*body);
    body->rigidbody->backend = nullptr;
    body->rigidbody->record = nullptr;
  }
  for (auto& record : colliders) {
    if (record->inWorld) bullet.Dynamics().removeCollisionObject(record->object.get());
    record->collider->backend = nullptr;
    record->collider->record = nullptr;
  }
  joints.clear();
  bodies.clear();
  colliders.clear();
}

Backend* Backend::Of(const World& world) {
  PhysicsWorld* physics = PhysicsWorld::Of(world);
  return physics ? physics->backend.get() : nullptr;
}

// Registration.

void Backend::Register(Collider& collider) {
  SA_ASSERT(collider.record == nullptr, "physics: " + collider.ObjectPath() + ": collider registered twice");
  auto record = std::make_unique<ColliderRecord>();
  record->collider = &collider;
  // Colliders and bodies draw from one counter, so serials are unique across both and rise in
  // registration order.
  record->serial = nextSerial++;
  record->proxy.single = record.get();
  collider.record = record.get();
  collider.backend = this;
  colliders.push_back(std::move(record));
  MarkStructure();
}

void Backend::Unregister(Collider& collider) {
  ColliderRecord* record = collider.record;
  if (!record) return;
  Detach(*record);
  collider.record = nullptr;
  collider.backend = nullptr;
  EraseRecord(colliders, record);
  MarkStructure();
}

void Backend::ColliderChanged(Collider& collider) {
  ColliderRecord* record = collider.record;
  if (!record) return;
  record->shapeDirty = true;
  // Detaching also flags the collider for rebinding, and a part makes its body rebuild, so the new
  // shape takes effect at the next sync.
  Detach(*record);
  MarkStructure();
}

void Backend::Register(Rigidbody& rigidbody) {
  SA_ASSERT(rigidbody.record == nullptr,
            "physics: " + rigidbody.ObjectPath() + ": rigidbody registered twice");
  auto record = std::make_unique<BodyRecord>();
  record->rigidbody = &rigidbody;
  record->serial = nextSerial++;
  // Starts with an empty shape; RebuildBody gives the body its real one once its colliders are
  // bound.
  btRigidBody::btRigidBodyConstructionInfo info(rigidbody.Mass(), nullptr, &record->emptyShape);
  record->body = std::make_unique<btRigidBody>(info);
  record->body->setUserPointer(&record->proxy);
  record->proxy.isBody = true;
  record->proxy.body = record.get();
  record->proxy.bodySerial = record->serial;
  rigidbody.record = record.get();
  rigidbody.backend = this;
  bodies.push_back(std::move(record));
  // Colliders here and below may have to move from a body further up to this one.
  MarkSubtreeForRebind(rigidbody.GetGameObject());
  orderDirty = true;
  MarkStructure();
}

void Backend::Unregister(Rigidbody& rigidbody) {
  BodyRecord* body = rigidbody.record;
  if (!body) return;
  // Saves velocity, forces and sleep to the component and drops the joints while the record still
  // exists.
  Pull(*body);
  for (ColliderRecord* part : body->parts) {
    part->owner = nullptr;
    part->isPart = false;
    part->onOwnerObject = false;
    part->childIndex = -1;
    // Needed for a collider left without a body: Rebind then sees no change of owner and returns
    // early, so this flag alone gets it placed.
    part->placementDirty = true;
  }
  for (ColliderRecord* trigger : body->triggers) {
    // A body's triggers are collision objects of their own, unlike its parts, and have to leave
    // Bullet separately.
    if (trigger->inWorld) bullet.Dynamics().removeCollisionObject(trigger->object.get());
    trigger->inWorld = false;
    trigger->owner = nullptr;
    trigger->placementDirty = true;
  }
  MarkSubtreeForRebind(rigidbody.GetGameObject());
  std::erase(bodyOrder, body);
  rigidbody.record = nullptr;
  rigidbody.backend = nullptr;
  EraseRecord(bodies, body);
  // The ignore pairs handed to the filter name body proxies by pointer, and this body's was just
  // freed.
  if (!ignores.empty()) ignoresDirty = true;
  MarkStructure();
}

void Backend::BodyKindChanged(Rigidbody& rigidbody) {
  BodyRecord* body = rigidbody.record;
  if (!body || !body->inWorld) return;
  // Bullet files bodies by kind when they are added, so a switch goes out and back in; the
  // joints stay, as nothing steps in between.
  const btTransform pose = body->body->getWorldTransform();
  bullet.Dynamics().removeRigidBody(body->body.get());
  body->inWorld = false;
  if (rigidbody.IsKinematic()) {
    rigidbody.velocity = Vec3(0);
    rigidbody.angularVelocity = Vec3(0);
  }
  Insert(*body, pose);
}

void Backend::BodySettingsChanged(Rigidbody& rigidbody) {
  BodyRecord* body = rigidbody.record;
  if (body && body->inWorld) ApplySettings(*body, gravity, settings);
}

void Backend::Register(Joint& joint) {
  SA_ASSERT(joint.record == nullptr, "physics: " + joint.ObjectPath() + ": joint registered twice");
  auto record = std::make_unique<JointRecord>();
  record->joint = &joint;
  joint.record = record.get();
  joint.backend = this;
  joints.push_back(std::move(record));
  MarkStructure();
}

void Backend::Unregister(Joint& joint) {
  JointRecord* record = joint.record;
  if (!record) return;
  Disconnect(*record);
  joint.record = nullptr;
  joint.backend = nullptr;
  EraseRecord(joints, record);
}

void Backend::JointChanged(Joint& joint) {
  // Dropping the constraint is enough: the next sync builds a new one for a joint that has none.
  if (joint.record) Disconnect(*joint.record);
}

void Backend::Forget(Component& component) {
  if (auto* collider = dynamic_cast<Collider*>(&component)) {
    Unregister(*collider);
    // Done apart from Unregister, since a disabled collider has no record but may still be named
    // in the ignore list.
    const auto erased = std::erase_if(ignores, [&](const IgnoreEntry& entry) {
      return entry.a.Get() == collider || entry.b.Get() == collider;
    });
    if (erased > 0) ignoresDirty = true;
  } else if (auto* rigidbody = dynamic_cast<Rigidbody*>(&component)) {
    Unregister(*rigidbody);
  } else if (auto* joint = dynamic_cast<Joint*>(&component)) {
    Unregister(*joint);
  }
  if (ignoresDirty) MarkStructure();
}

// Membership and placement.

BodyRecord* Backend::FindOwner(const Collider& collider) const {
  for (const GameObject* at = &collider.GetGameObject(); at; at = at->Parent()) {
    for (const auto& component : at->Components()) {
      // A body without a record is passed over, so a collider under a disabled body joins the next
      // registered one above.
      if (auto* rigidbody = dynamic_cast<Rigidbody*>(component.get()); rigidbody && rigidbody->record)
        return rigidbody->record;
    }
  }
  return nullptr;
}

void Backend::MarkSubtreeForRebind(const GameObject& top) {
  // Walks the subtree rather than testing every registered collider for ancestry: a stage full
  // of figures registers thousands of bodies, and each test walks up a parent chain.
  for (const auto& component : top.Components()) {
    if (auto* collider = dynamic_cast<Collider*>(component.get()); collider && collider->record)
      collider->record->bindDirty = true;
  }
  // Goes on below nested bodies too; their colliders find the same owner again and Rebind leaves
  // them alone.
  for (std::size_t i = 0; i < top.ChildCount(); ++i) MarkSubtreeForRebind(top.Child(i));
}

void Backend::Rebind(ColliderRecord& record) {
  record.bindDirty = false;
  BodyRecord* owner = FindOwner(*record.collider);
  // A trigger belongs to its body but is not part of the solid shape; it stays a separate object.
  const bool part = owner && !record.collider->IsTrigger();
  if (owner == record.owner && part == record.isPart) return;
  Detach(record);
  // Detach has just set this flag again.
  record.bindDirty = false;
  record.owner = owner;
  record.isPart = part;
  record.onOwnerObject = owner && &owner->rigidbody->GetGameObject() == &record.collider->GetGameObject();
  if (!owner) return;
  if (part) {
    owner->parts.push_back(&record);
    // Taken out of the world so the shape can be rebuilt; the motion is kept in the component
    // meanwhile.
    Pull(*owner);
    owner->dirty = true;
  } else {
    owner->triggers.push_back(&record);
  }
}

void Backend::Detach(ColliderRecord& record) {
  if (record.inWorld) {
    bullet.Dynamics().removeCollisionObject(record.object.get());
    record.inWorld = false;
  }
  if (BodyRecord* owner = record.owner) {
    if (record.isPart) {
      std::erase(owner->parts, &record);
      Pull(*owner);
      owner->dirty = true;
    } else {
      std::erase(owner->triggers, &record);
    }
  }
  record.owner = nullptr;
  record.isPart = false;
  record.onOwnerObject = false;
  record.childIndex = -1;
  record.placementDirty = true;
  record.bindDirty = true;
  // The pair may now be hosted by another proxy, the body's or the collider's own.
  if (!ignores.empty()) ignoresDirty = true;
}

// Takes the body out of Bullet and saves its motion to the component. Joints are cut even when it
// is already out; the loop ends because Disconnect removes the joint from this list. The dirty
// flag is left to the caller, and without it or a direct Insert the body would stay out.
void Backend::Pull(BodyRecord& body) {
  while (!body.joints.empty()) Disconnect(*body.joints.back());
  if (!body.inWorld) return;
  Rigidbody& rigidbody = *body.rigidbody;
  const btRigidBody& bullet_ = *body.body;
  if (body.kind == BodyKind::Dynamic) {
    rigidbody.velocity = ToVec3(bullet_.getLinearVelocity());
    rigidbody.angularVelocity = ToVec3(bullet_.getAngularVelocity());
    // Forces applied since the last step would otherwise be lost; Insert applies them again.
    rigidbody.pendingForce += ToVec3(bullet_.getTotalForce());
    rigidbody.sleeping = !bullet_.isActive();
  }
  bullet.Dynamics().removeRigidBody(body.body.get());
  body.inWorld = false;
  MarkStructure();
}

void Backend::RebuildBody(BodyRecord& body) {
  Pull(body);
  const WorldPose pose = ReadWorldPose(body.rigidbody->GetGameObject());
  BuildBodyShape(body, pose);
  body.depth = pose.depth;
  body.ancestry = pose.ancestry;
  FindCarriers(body);
  body.dirty = false;
  for (ColliderRecord* part : body.parts) part->placementDirty = false;
  orderDirty = true;
  // Bullet places a body by its centre of mass, not by the object's origin.
  Insert(body, body.CenterOfMassPose(pose.position, pose.rotation));
}

void Backend::Insert(BodyRecord& body, const btTransform& pose) {
  Rigidbody& rigidbody = *body.rigidbody;
  btRigidBody& rigid = *body.body;
  ApplyKind(body);
  rigid.setWorldTransform(pose);
  // Bullet works out a kinematic body's velocity from this pose, so an old one would look like a
  // sudden jump.
  rigid.setInterpolationWorldTransform(pose);
  if (body.kind == BodyKind::Kinematic) {
    // Set before the motion state, as setMotionState reads the pose from it at once.
    body.motion.target = pose;
    rigid.setMotionState(&body.motion);
    rigid.setLinearVelocity(btVector3(0, 0, 0));
    rigid.setAngularVelocity(btVector3(0, 0, 0));
  } else {
    rigid.setMotionState(nullptr);
    rigid.setLinearVelocity(ToBt(rigidbody.velocity));
    rigid.setAngularVelocity(ToBt(rigidbody.angularVelocity));
  }
  rigid.setInterpolationLinearVelocity(rigid.getLinearVelocity());
  rigid.setInterpolationAngularVelocity(rigid.getAngularVelocity());
  ApplySettings(body, gravity, settings);

  const GameObject& object = rigidbody.GetGameObject();
  const bool solid = !body.parts.empty();
  body.proxy.layer = object.Layer();
  // Group and mask 0 keep a body without solid colliders from touching anything while it still
  // moves; with parts, group 1 and mask -1 admit all groups.
  bullet.Dynamics().addRigidBody(&rigid, solid ? 1 : 0, solid ? -1 : 0);
  if (body.kind == BodyKind::Kinematic) {
    rigid.forceActivationState(DISABLE_DEACTIVATION);
  } else {
    rigid.forceActivationState(rigidbody.sleeping ? ISLAND_SLEEPING : ACTIVE_TAG);
    rigid.setDeactivationTime(0);
    if (rigidbody.pendingForce != Vec3(0)) {
      rigid.applyCentralForce(ToBt(rigidbody.pendingForce));
      body.Wake();
    }
  }
  // Cleared so the force is not applied twice; Pull adds to this field.
  rigidbody.pendingForce = Vec3(0);
  body.inWorld = true;

  const WorldPose objectPose = ReadWorldPose(object);
  body.followedPosition = objectPose.position;
  body.followedRotation = objectPose.rotation;
  body.written = true;
  body.writtenPosition = object.GetTransform().LocalPosition();
  body.writtenRotation = object.GetTransform().LocalRotation();
}

void Backend::PlaceStandalone(ColliderRecord& record) {
  if (record.inWorld) {
    bullet.Dynamics().removeCollisionObject(record.object.get());
    record.inWorld = false;
  }
  const Collider& collider = *record.collider;
  const GameObject& object = collider.GetGameObject();
  const WorldPose pose = ReadWorldPose(object);
  RefreshShape(record, pose);
  if (!record.object) {
    record.object = std::make_unique<btCollisionObject>();
    record.object->setUserPointer(&record.proxy);
  }
  btCollisionObject& bulletObject = *record.object;
  bulletObject.setCollisionShape(record.shape.get());
  BodyRecord* owner = record.owner;
  record.proxy.kind = owner ? owner->kind : BodyKind::Static;
  record.proxy.trigger = collider.IsTrigger();
  record.proxy.layer = object.Layer();
  record.proxy.body = owner;
  record.proxy.bodySerial = owner ? owner->serial : 0;
  // A trigger on a body moves with it, so it is kinematic; anything without a body is static.
  int flags = owner ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
  if (collider.IsTrigger()) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  bulletObject.setCollisionFlags(flags);
  record.lastPosition = PosePoint(pose, collider.Center());
  record.lastRotation = pose.rotation;
  record.ancestry = pose.ancestry;
  const btTransform at = ToBt(record.lastPosition, record.lastRotation);
  bulletObject.setWorldTransform(at);
  bulletObject.setInterpolationWorldTransform(at);
  bullet.Dynamics().addCollisionObject(&bulletObject, 1, -1);
  // Triggers stay awake so they notice sleeping bodies; plain static colliders only ever
  // meet what moves.
  bulletObject.forceActivationState(owner || collider.IsTrigger() ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
  record.inWorld = true;
  record.placementDirty = false;
}

void Backend::ConnectJoints() {
  for (auto& record : joints) {
    if (record->constraint) continue;
    Joint& joint = *record->joint;
    BodyRecord* a = nullptr;
    // Looks on the joint's own object, not its parents, for the first registered body.
    for (const auto& component : joint.GetGameObject().Components()) {
      if (auto* rigidbody = dynamic_cast<Rigidbody*>(component.get()); rigidbody && rigidbody->record) {
        a = rigidbody->record;
        break;
      }
    }
    if (!a || !a->inWorld) continue;
    BodyRecord* b = nullptr;
    // An unset reference ties the joint to the world. A set one whose body is gone or not
    // simulated leaves the joint unconnected until a later sync finds the body.
    if (joint.connectedBody != Ref<Rigidbody>()) {
      Rigidbody* connected = joint.connectedBody.Get();
      if (!connected || !connected->record || !connected->record->inWorld) continue;
      b = connected->record;
    }
    if (a == b) continue;
    record->constraint = BuildConstraint(*record, *a, b, *fixedBody);
    // The second argument stops the two linked bodies from colliding, which needs a second body.
    bullet.Dynamics().addConstraint(record->constraint.get(), b && !joint.EnableCollision());
    record->bodyA = a;
    record->bodyB = b;
    a->joints.push_back(record.get());
    if (b) b->joints.push_back(record.get());
  }
}

void Backend::Disconnect(JointRecord& joint) {
  if (joint.constraint) {
    bullet.Dynamics().removeConstraint(joint.constraint.get());
    joint.constraint.reset();
  }
  if (joint.bodyA) std::erase(joint.bodyA->joints, &joint);
  if (joint.bodyB) std::erase(joint.bodyB->joints, &joint);
  joint.bodyA = nullptr;
  joint.bodyB = nullptr;
  MarkStructure();
}

// Sync and step.

void Backend::SyncStructure() {
  SA_ASSERT(!stepping, "physics: the world cannot change while it steps");
  if (!structureDirty) return;
  structureDirty = false;
  // The order matters: rebinding marks bodies for rebuilding, and joints need bodies in the world.
  for (auto& record : colliders) {
    if (record->bindDirty) Rebind(*record);
  }
  for (auto& body : bodies) {
    if (body->dirty) RebuildBody(*body);
  }
  for (auto& record : colliders) {
    if (!record->isPart && record->placementDirty) PlaceStandalone(*record);
  }
  ConnectJoints();
  // Comes after binding, which decides whose proxy stands for a collider.
  if (ignoresDirty) RebuildIgnores();
  if (orderDirty) SortBodies();
  // Rebuilding pulls and re-inserts, which marks the structure again; nothing is left to do.
  structureDirty = false;
}

void Backend::SyncTransforms() {
  SyncStructure();
  rechained.clear();
  const FollowResult found = FollowTransforms(colliders, bodyOrder, bullet.Dynamics(), rechained);
  for (BodyRecord* body : rechained) FindCarriers(*body);
  if (found.orderDirty) orderDirty = true;
  // The flag is set by hand because SyncStructure returns early without it, even when just the
  // body order changed.
  if (found.structureDirty || found.orderDirty) {
    structureDirty = true;
    SyncStructure();
  }
}

void Backend::Step(float seconds) {
  SA_ASSERT(seconds > 0, "physics: a step must last a positive time");
  SA_ASSERT(!stepping && !delivering, "physics: Step called from inside a step or a contact handler");
  SyncTransforms();
  // Stored now because stepping overwrites the velocities and may change whether the body is
  // awake.
  for (BodyRecord* body : bodyOrder) {
    if (!body->inWorld) continue;
    body->preStepLinear = body->body->getLinearVelocity();
    body->preStepAngular = body->body->getAngularVelocity();
    body->activeBeforeStep = body->body->isActive();
  }
  stepping = true;
  // With 0 substeps allowed Bullet takes one step of exactly this length, with no leftover time or
  // interpolation.
  bullet.Dynamics().stepSimulation(seconds, 0, seconds);
  WriteBack(bodyOrder);
  MarkResting(bodyOrder, seconds, settings);
  contacts.Collect(bullet.Dispatcher(), filter);
  stepping = false;
  // Handlers run with the world open for changes; events hold checked references only.
  delivering = true;
  // Handlers may query, since stepping is off again, but a nested Step trips the assertion above.
  DeliverContacts(contacts.Events());
  delivering = false;
}

// Lists the serials of bodies above this one, nearest first and at most one per object, until the
// array is full. Starting at the parent leaves the body itself out.
void Backend::FindCarriers(BodyRecord& body) {
  Proxy& proxy = body.proxy;
  proxy.carrierCount = 0;
  for (const GameObject* at = body.rigidbody->GetGameObject().Parent();
       at && proxy.carrierCount < proxy.carriers.size(); at = at->Parent()) {
    for (const auto& component : at->Components()) {
      const auto* rigidbody = dynamic_cast<const Rigidbody*>(component.get());
      if (!rigidbody || !rigidbody->record) continue;
      proxy.carriers[proxy.carrierCount++] = rigidbody->record->serial;
      break;
    }
  }
}

// Puts bodies higher in the hierarchy first, so a parent's pose can be written before its
// children's. Ties go by age: depth and serial (2, 5), (1, 9), (1, 7) sort to (1, 7), (1, 9), (2,
// 5).
void Backend::SortBodies() {
  orderDirty = false;
  bodyOrder.clear();
  for (auto& body : bodies) bodyOrder.push_back(body.get());
  std::sort(bodyOrder.begin(), bodyOrder.end(), [](const BodyRecord* a, const BodyRecord* b) {
    return a->depth != b->depth ? a->depth < b->depth : a->serial < b->serial;
  });
}

// Settings.

Vec3 Backend::Gravity() const { return ToVec3(gravity); }

void Backend::SetGravity(const Vec3& value) {
  gravity = ToBt(value);
  bullet.Dynamics().setGravity(gravity);
  // Bullet only updates awake bodies; sleeping ones must fall the new way when they wake.
  for (auto& body : bodies) {
    if (body->inWorld && body->kind == BodyKind::Dynamic && body->rigidbody->UseGravity())
      body->body->setGravity(gravity);
  }
}

void Backend::IgnoreCollision(Collider& a, Collider& b, bool ignore) {
  const auto same = [&](const IgnoreEntry& entry) {
    return (entry.a.Get() == &a && entry.b.Get() == &b) || (entry.a.Get() == &b && entry.b.Get() == &a);
  };
  auto it = std::find_if(ignores.begin(), ignores.end(), same);
  // The pair has no direction and is stored once, however often or in which order it is given.
  if (ignore && it == ignores.end()) ignores.push_back({&a, &b});
  if (!ignore && it != ignores.end()) ignores.erase(it);
  ignoresDirty = true;
  MarkStructure();
}

bool Backend::IsCollisionIgnored(const Collider& a, const Collider& b) const {
  return std::any_of(ignores.begin(), ignores.end(), [&](const IgnoreEntry& entry) {
    return (entry.a.Get() == &a && entry.b.Get() == &b) || (entry.a.Get() == &b && entry.b.Get() == &a);
  });
}

void Backend::RebuildIgnores() {
  ignoresDirty = false;
  for (auto& record : colliders) record->proxy.hasIgnores = false;
  for (auto& body : bodies) body->proxy.hasIgnores = false;
  auto& objects = filter.ObjectScratch();
  auto& pairs = filter.ColliderScratch();
  // Bullet sees a part just as its body, so the body's proxy stands for it in the object pairs.
  const auto host = [](ColliderRecord& record) -> Proxy* {
    return record.isPart ? &record.owner->proxy : &record.proxy;
  };
  for (const IgnoreEntry& entry : ignores) {
    Collider* a = entry.a.Get();
    Collider* b = entry.b.Get();
    if (!a || !b || !a->record || !b->record) continue;
    Proxy* hostA = host(*a->record);
    Proxy* hostB = host(*b->record);
    hostA->hasIgnores = true;
    hostB->hasIgnores = true;
    // Ordered by address so that a pair gives the same entry whichever side comes first.
    objects.push_back(hostA < hostB ? std::pair{hostA, hostB} : std::pair{hostB, hostA});
    pairs.push_back(PairFilter::PairKey(a->record->serial, b->record->serial));
  }
  filter.CommitScratch();
}

PhysicsStats Backend::Stats() const {
  PhysicsStats stats;
  // A body counts once however many parts it has; triggers and standalone colliders count one
  // each.
  stats.collisionObjects = static_cast<std::size_t>(bullet.Dynamics().getNumCollisionObjects());
  stats.constraints = static_cast<std::size_t>(bullet.Dynamics().getNumConstraints());
  stats.touchingPairs = contacts.TouchingCount();
  return stats;
}

}  // namespace sa::physics
