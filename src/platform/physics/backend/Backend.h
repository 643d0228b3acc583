#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include <BulletCollision/CollisionShapes/btEmptyShape.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>

#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/backend/BulletWorld.h"
#include "platform/physics/backend/ContactTracker.h"
#include "platform/physics/backend/PairFilter.h"
#include "platform/physics/backend/QueryEngine.h"
#include "platform/scene/Ref.h"

namespace sa {
class Collider;
class GameObject;
class Joint;
class Rigidbody;
class World;
}  // namespace sa

namespace sa::physics {

struct BodyRecord;
struct ColliderRecord;
struct JointRecord;

/// Everything behind `PhysicsWorld`: the records of registered components, the Bullet world,
/// and the passes that keep them in step. Components register when they become active and
/// enabled; building and inserting waits for the next sync (a step or a query), removal is
/// immediate so no Bullet object outlives what it stands for.
class Backend {
 public:
  Backend(PhysicsWorld& owner, World& world, const PhysicsSettings& settings);
  ~Backend();
  Backend(const Backend&) = delete;
  Backend& operator=(const Backend&) = delete;

  /// The back end of the physics world serving `world`, or nullptr.
  static Backend* Of(const World& world);
  PhysicsWorld& Owner() const { return owner; }

  void Register(Collider& collider);
  void Unregister(Collider& collider);
  /// A collider's shape, centre or trigger flag changed.
  void ColliderChanged(Collider& collider);
  void Register(Rigidbody& rigidbody);
  void Unregister(Rigidbody& rigidbody);
  /// The body switched between kinematic and dynamic (or its mass changed).
  void BodyKindChanged(Rigidbody& rigidbody);
  /// Drag, gravity or frozen axes changed.
  void BodySettingsChanged(Rigidbody& rigidbody);
  void Register(Joint& joint);
  void Unregister(Joint& joint);
  void JointChanged(Joint& joint);
  /// Last call for a component being freed: drops every reference to it.
  void Forget(Component& component);

  void Step(float seconds);
  /// Builds and inserts what changed since the last sync.
  void SyncStructure();
  /// Structure, then static and kinematic poses from their transforms.
  void SyncTransforms();

  Vec3 Gravity() const;
  void SetGravity(const Vec3& gravity);
  PairFilter& Filter() { return filter; }
  const PairFilter& Filter() const { return filter; }

  void IgnoreCollision(Collider& a, Collider& b, bool ignore);
  bool IsCollisionIgnored(const Collider& a, const Collider& b) const;

  QueryEngine& Queries() { return queries; }
  PhysicsStats Stats() const;

 private:
  struct IgnoreEntry {
    Ref<Collider> a, b;
  };

  BodyRecord* FindOwner(const Collider& collider) const;
  void Rebind(ColliderRecord& record);
  void Detach(ColliderRecord& record);
  void Pull(BodyRecord& body);
  void RebuildBody(BodyRecord& body);
  void Insert(BodyRecord& body, const btTransform& pose);
  void MarkSubtreeForRebind(const GameObject& top);
  void PlaceStandalone(ColliderRecord& record);
  void ConnectJoints();
  void Disconnect(JointRecord& joint);
  void RebuildIgnores();
  void SortBodies();
  /// Finds the bodies above `body`'s object again, for the pair filter's rig rule.
  void FindCarriers(BodyRecord& body);
  void MarkStructure() { structureDirty = true; }

  PhysicsWorld& owner;
  World& world;
  PhysicsSettings settings;
  btVector3 gravity;
  PairFilter filter;
  BulletWorld bullet;
  ContactTracker contacts;
  QueryEngine queries;

  std::vector<std::unique_ptr<ColliderRecord>> colliders;  ///< registration order
  std::vector<std::unique_ptr<BodyRecord>> bodies;         ///< registration order
  std::vector<std::unique_ptr<JointRecord>> joints;        ///< registration order
  std::vector<BodyRecord*> bodyOrder;                      ///< parents before children
  std::vector<BodyRecord*> rechained;                      ///< bodies whose parent chain changed this sync
  std::vector<IgnoreEntry> ignores;
  std::uint32_t nextSerial = 1;
  btEmptyShape fixedShape;
  std::unique_ptr<btRigidBody> fixedBody;  ///< the world side of joints without a connected body
  bool structureDirty = true;
  bool orderDirty = true;
  bool ignoresDirty = false;
  bool stepping = false;    ///< Bullet is stepping, or its results are being read
  bool delivering = false;  ///< contact handlers are running
};

}  // namespace sa::physics
