/*
 * Decides whether two collision objects may interact, by kind and owning body first, then by a
 * symmetric matrix of layer bits, then by sorted ignore lists. Wants starts from BroadphaseWants
 * and adds the rules that may change while objects stay in the world. New ignore lists are built
 * in scratch vectors and take effect when CommitScratch installs them.
 */
#include "platform/physics/backend/PairFilter.h"

#include <algorithm>

namespace sa::physics {

void PairFilter::SetLayersCollide(int layerA, int layerB, bool collide) {
  // Masking wraps a layer into 0 to 31, so 33 addresses layer 1 and the shifts stay defined.
  const auto a = static_cast<std::size_t>(layerA & 31);
  const auto b = static_cast<std::size_t>(layerB & 31);
  if (collide) {
    layerMasks[a] |= 1u << b;
    layerMasks[b] |= 1u << a;
  } else {
    layerMasks[a] &= ~(1u << b);
    layerMasks[b] &= ~(1u << a);
  }
}

bool PairFilter::BroadphaseWants(const Proxy& a, const Proxy& b) {
  if (a.kind == BodyKind::Static && b.kind == BodyKind::Static) return false;
  // A body's own triggers ride on it; they must not report the body itself.
  return !(a.body && a.body == b.body);
}

bool PairFilter::Wants(const Proxy& a, const Proxy& b) const {
  if (!BroadphaseWants(a, b)) return false;
  if (!LayersCollide(a.layer, b.layer)) return false;
  if (!a.trigger && !b.trigger && a.kind != BodyKind::Dynamic && b.kind != BodyKind::Dynamic) return false;
  if (a.hasIgnores && b.hasIgnores) {
    // Stored pairs must also have the lower address first, or the search misses them.
    const auto key = &a < &b ? std::pair{&a, &b} : std::pair{&b, &a};
    if (std::binary_search(ignoredObjects.begin(), ignoredObjects.end(), key)) return false;
  }
  return true;
}

bool PairFilter::IgnoresColliders(std::uint32_t serialA, std::uint32_t serialB) const {
  return std::binary_search(ignoredColliders.begin(), ignoredColliders.end(), PairKey(serialA, serialB));
}

void PairFilter::CommitScratch() {
  std::sort(objectScratch.begin(), objectScratch.end());
  objectScratch.erase(std::unique(objectScratch.begin(), objectScratch.end()), objectScratch.end());
  std::sort(colliderScratch.begin(), colliderScratch.end());
  colliderScratch.erase(std::unique(colliderScratch.begin(), colliderScratch.end()), colliderScratch.end());
  // Swapping hands the old lists' capacity to the scratch vectors for the next build.
  ignoredObjects.swap(objectScratch);
  ignoredColliders.swap(colliderScratch);
  objectScratch.clear();
  colliderScratch.clear();
}

}  // namespace sa::physics
