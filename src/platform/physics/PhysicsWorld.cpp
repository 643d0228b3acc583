/*
 * Puts a thin public face on the physics back end: apart from argument checks and shape set-up for
 * queries, the calls go straight to Backend. Construction builds the back end first and then
 * publishes the world as a listener and a service, and destruction undoes this in reverse. Queries
 * first sync the structure, so they find components added since the last step, while moved
 * transforms wait for SyncTransforms or the next step.
 */
#include "platform/physics/PhysicsWorld.h"

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>

#include "platform/base/Assert.h"
#include "platform/physics/backend/Backend.h"
#include "platform/physics/backend/Convert.h"
#include "platform/time/Time.h"

namespace sa {

PhysicsWorld::PhysicsWorld(World& world, const PhysicsSettings& settings) : world(world) {
  SA_ASSERT(Of(world) == nullptr, "physics: a scene world has at most one physics world");
  backend = std::make_unique<physics::Backend>(*this, world, settings);
  world.AddListener(*this);
  // Provided last, so a component that looks the physics world up finds one whose back end is
  // already built and has adopted the live components.
  world.Services().Provide(*this);
}

PhysicsWorld::~PhysicsWorld() {
  // Withdrawn first, so Of no longer finds this world while the back end is torn down; the back
  // end then clears the pointers that components hold into it.
  world.Services().Withdraw(*this);
  world.RemoveListener(*this);
  backend.reset();
}

PhysicsWorld* PhysicsWorld::Of(const World& world) { return world.Services().Find<PhysicsWorld>(); }

void PhysicsWorld::OnFixedStep(const Time& time) { Step(time.FixedDeltaTime()); }

void PhysicsWorld::Step(float seconds) { backend->Step(seconds); }

void PhysicsWorld::SyncTransforms() { backend->SyncTransforms(); }

Vec3 PhysicsWorld::Gravity() const { return backend->Gravity(); }

void PhysicsWorld::SetGravity(const Vec3& unitsPerSecondSquared) {
  backend->SetGravity(unitsPerSecondSquared);
}

void PhysicsWorld::IgnoreCollision(Collider& a, Collider& b, bool ignore) {
  backend->IgnoreCollision(a, b, ignore);
}

bool PhysicsWorld::IsCollisionIgnored(const Collider& a, const Collider& b) const {
  return backend->IsCollisionIgnored(a, b);
}

void PhysicsWorld::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
  SA_ASSERT(layerA >= 0 && layerA < 32 && layerB >= 0 && layerB < 32, "physics: layers are in [0, 32)");
  // The filter stores whether layers collide, the opposite of ignore.
  backend->Filter().SetLayersCollide(layerA, layerB, !ignore);
}

bool PhysicsWorld::LayersCollide(int layerA, int layerB) const {
  return backend->Filter().LayersCollide(layerA, layerB);
}

std::size_t PhysicsWorld::OverlapSphere(const Vec3& centre, float radius, std::vector<Collider*>& results,
                                        LayerMask mask, QueryTriggers triggers) {
  SA_ASSERT(radius >= 0, "physics: OverlapSphere radius must not be negative");
  backend->SyncStructure();
  // A radius of 0 is allowed and becomes 1e-6, so the shape still has a size.
  const btSphereShape sphere(std::max(radius, 1e-6f));
  return backend->Queries().Overlap(sphere, btTransform(btQuaternion::getIdentity(), physics::ToBt(centre)),
                                    mask, triggers, results);
}

std::size_t PhysicsWorld::OverlapBox(const Vec3& centre, const Vec3& halfExtents, const Quat& rotation,
                                     std::vector<Collider*>& results, LayerMask mask,
                                     QueryTriggers triggers) {
  SA_ASSERT(halfExtents.x >= 0 && halfExtents.y >= 0 && halfExtents.z >= 0,
            "physics: OverlapBox half extents must not be negative");
  backend->SyncStructure();
  // Raised axis by axis: half extents (2, 0, 2) become (2, 1e-6, 2).
  const btBoxShape box(physics::ToBt(glm::max(halfExtents, Vec3(1e-6f))));
  return backend->Queries().Overlap(box, physics::ToBt(centre, rotation), mask, triggers, results);
}

bool PhysicsWorld::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, RaycastHit& hit,
                           LayerMask mask, QueryTriggers triggers) {
  backend->SyncStructure();
  return backend->Queries().Raycast(origin, direction, maxDistance, mask, triggers, hit);
}

PhysicsStats PhysicsWorld::Stats() const { return backend->Stats(); }

void PhysicsWorld::OnComponentDestroyed(Component& component) { backend->Forget(component); }

}  // namespace sa
