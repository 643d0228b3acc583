#pragma once
#include <cstddef>
#include <memory>
#include <vector>

#include "platform/base/Math.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/physics/RaycastHit.h"
#include "platform/scene/LayerRegistry.h"
#include "platform/scene/World.h"
#include "platform/time/EngineSystem.h"

namespace sa {

class Collider;
namespace physics {
class Backend;
}

/// Creation parameters of a `PhysicsWorld`.
struct PhysicsSettings {
  Vec3 gravity{0, -9.81f, 0};     ///< world units per second squared
  int solverIterations = 10;      ///< constraint solver passes per step
  float sleepLinearSpeed = 0.2f;  ///< a body slower than this (units/s) for a while may sleep
  float sleepAngularSpeed = 14;   ///< and turning slower than this (degrees/s)
  /// A body no point of which has moved more than `restDistance` units from where it was over
  /// `restSeconds` is at rest and may sleep whatever its speed says: the solver leaves a settled
  /// figure's light limbs trembling in place, fast enough to keep it awake for ever. 0 seconds
  /// leaves sleeping to the speeds alone.
  float restSeconds = 1;
  float restDistance = 0.02f;
};

/// Counts that show what the simulation holds; for tests and benchmarks.
struct PhysicsStats {
  std::size_t collisionObjects = 0;  ///< objects in the Bullet world
  std::size_t constraints = 0;       ///< joints in force
  std::size_t touchingPairs = 0;     ///< collider pairs touching after the last step
};

/// The physics simulation of one scene world, an engine system. Components find it through
/// their world's services (`PhysicsWorld::Of`); colliders, bodies and joints join it when they become
/// active and enabled and leave when they stop being so.
///
/// Each fixed step (`OnFixedStep`, after components' `FixedUpdate`): new and changed
/// components are built, kinematic bodies and bodiless colliders take their transforms' poses,
/// Bullet steps by the fixed delta, dynamic bodies write their poses to their transforms, and
/// then the pairs that started touching in this step are delivered: `OnTriggerEnter` or
/// `OnCollisionEnter` to every component on both colliders' objects (and on their bodies'
/// objects), ordered by the colliders' registration order. The simulation never changes while
/// Bullet steps; handlers may change anything, and a pair whose collider, or a recipient that
/// an earlier handler disabled or destroyed, is skipped. A pair that separates and touches
/// again is delivered again.
///
/// Events need at least one non-static side; a trigger pair needs a trigger, a collision pair
/// a dynamic body. Queries see the poses of the last fixed step (`SyncTransforms` picks up
/// moves at once) plus anything created since, at its current transform.
class PhysicsWorld final : public EngineSystem, public WorldListener {
 public:
  /// Binds to `world` (one physics world per scene world) and adopts the active colliders,
  /// bodies and joints it already holds. Must be destroyed before `world` is.
  explicit PhysicsWorld(World& world, const PhysicsSettings& settings = {});
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  /// The physics world serving `world` (its `WorldServices` entry), or nullptr.
  static PhysicsWorld* Of(const World& world);
  /// The scene world this simulates.
  World& GetWorld() const { return world; }

  /// Steps by the fixed delta of `time`, then delivers contacts.
  void OnFixedStep(const Time& time) override;
  /// One fixed step of `seconds` (> 0) game seconds, then contact delivery.
  void Step(float seconds);
  /// Moves static and kinematic colliders to their transforms now, not at the next step.
  void SyncTransforms();

  /// Gravity in world units per second squared.
  Vec3 Gravity() const;
  /// Sets gravity for every body that uses it, sleeping ones included.
  void SetGravity(const Vec3& unitsPerSecondSquared);

  /// Stops (or, with `ignore` false, restores) contacts and events between two colliders.
  /// Kept until one of them is destroyed. When one is a part of a body with several solid
  /// colliders, the whole body stops pushing the other.
  void IgnoreCollision(Collider& a, Collider& b, bool ignore = true);
  /// True when contacts between `a` and `b` are ignored.
  bool IsCollisionIgnored(const Collider& a, const Collider& b) const;
  /// Sets whether objects on two layers collide (all pairs collide by default).
  void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
  /// True when objects on these layers collide.
  bool LayersCollide(int layerA, int layerB) const;

  /// Fills `results` (cleared first) with the colliders overlapping a sphere, in registration
  /// order; returns their number. `results` keeps its capacity, so steady use does not allocate.
  std::size_t OverlapSphere(const Vec3& centre, float radius, std::vector<Collider*>& results,
                            LayerMask mask = AllLayers, QueryTriggers triggers = QueryTriggers::Collide);
  /// As `OverlapSphere` for a box of `halfExtents` rotated by `rotation`.
  std::size_t OverlapBox(const Vec3& centre, const Vec3& halfExtents, const Quat& rotation,
                         std::vector<Collider*>& results, LayerMask mask = AllLayers,
                         QueryTriggers triggers = QueryTriggers::Collide);
  /// Nearest collider along a ray within `maxDistance`; fills `hit` and returns true when found.
  /// A ray that starts inside a collider does not hit that collider.
  bool Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, RaycastHit& hit,
               LayerMask mask = AllLayers, QueryTriggers triggers = QueryTriggers::Collide);

  /// What the simulation holds now.
  PhysicsStats Stats() const;

  /// Drops every reference to a component being freed.
  void OnComponentDestroyed(Component& component) override;

 private:
  friend class physics::Backend;  // components reach the back end through the world's services
  World& world;
  std::unique_ptr<physics::Backend> backend;
};

}  // namespace sa
