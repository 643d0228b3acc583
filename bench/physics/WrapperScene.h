#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "BenchScene.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/World.h"

namespace sa {
class Collider;
class Rigidbody;
}  // namespace sa

namespace sa::bench {

/// The benchmark scene built from our components and stepped through `PhysicsWorld`.
class WrapperScene {
 public:
  WrapperScene();
  /// The game's work for one fixed step: move the triggers, blow one cluster up, step (with
  /// contact delivery), then run the overlap probes.
  void Step(int step);

  std::uint64_t TriggerEntries() const { return entries; }
  std::uint64_t QueryHits() const { return queryHits; }
  PhysicsStats Stats() const { return physics.Stats(); }

 private:
  World world;
  PhysicsWorld physics{world};
  std::vector<GameObject*> triggers;
  std::vector<std::array<Rigidbody*, scene::Ragdoll.size()>> clusters;
  std::array<Vec3, scene::Queries> points;
  std::vector<Collider*> results;
  std::uint64_t entries = 0;
  std::uint64_t queryHits = 0;
};

}  // namespace sa::bench
