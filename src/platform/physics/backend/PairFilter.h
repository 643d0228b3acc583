#pragma once
#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/physics/backend/Proxy.h"

namespace sa::physics {

/// Decides which pairs of Bullet objects interact: the layer collision matrix, ignored collider
/// pairs and the rules of kinds (nothing between two static objects; a pair without a trigger
/// needs a dynamic body; nothing between a body and its own triggers; nothing between a body's
/// triggers and the solid parts of the bodies below it, the colliders of one rig).
class PairFilter {
 public:
  PairFilter() { layerMasks.fill(~0u); }

  /// Sets whether two layers collide (symmetric).
  void SetLayersCollide(int layerA, int layerB, bool collide);
  bool LayersCollide(int layerA, int layerB) const {
    return (layerMasks[static_cast<std::size_t>(layerA & 31)] >> (layerB & 31)) & 1u;
  }

  /// The part of the rules that cannot change while both objects stay in the world (kinds of
  /// solid objects, trigger switches, a body and its own triggers), for the broadphase, which
  /// caches its verdict.
  static bool BroadphaseWants(const Proxy& a, const Proxy& b);
  /// Every rule, evaluated for each pair at each step.
  bool Wants(const Proxy& a, const Proxy& b) const;
  /// True when `trigger` rides on a body and `other` is the solid parts of a body whose object
  /// lies below that body's object: a figure's own trigger around its own limbs.
  static bool OneRig(const Proxy& trigger, const Proxy& other);
  /// True when the two colliders (by serial) are an ignored pair.
  bool IgnoresColliders(std::uint32_t serialA, std::uint32_t serialB) const;

  /// Scratch vectors for building the next ignored set without allocating anew.
  std::vector<std::pair<const Proxy*, const Proxy*>>& ObjectScratch() { return objectScratch; }
  std::vector<std::uint64_t>& ColliderScratch() { return colliderScratch; }
  /// Installs the scratch vectors as the ignored set (sorting them).
  void CommitScratch();

  /// Key of an unordered pair of serials.
  static std::uint64_t PairKey(std::uint32_t a, std::uint32_t b) {
    return a < b ? (std::uint64_t{a} << 32) | b : (std::uint64_t{b} << 32) | a;
  }

 private:
  std::array<std::uint32_t, 32> layerMasks{};
  std::vector<std::pair<const Proxy*, const Proxy*>> ignoredObjects;
  std::vector<std::uint64_t> ignoredColliders;
  std::vector<std::pair<const Proxy*, const Proxy*>> objectScratch;
  std::vector<std::uint64_t> colliderScratch;
};

}  // namespace sa::physics
