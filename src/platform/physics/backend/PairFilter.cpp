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
  // Solid parts only meet when one of them is simulated. A body's kind and a collider's
  // trigger switch only change with the object out of the Bullet world and back in (which
  // asks again), so the broadphase may keep this verdict: an animated figure's limbs, which
  // overlap each other and the floor, then never enter the pair cache at all.
  if (!a.trigger && !b.trigger && a.kind != BodyKind::Dynamic && b.kind != BodyKind::Dynamic) return false;
  // A body's own triggers ride on it; they must not report the body itself.
  return !(a.body && a.body == b.body);
}

bool PairFilter::OneRig(const Proxy& trigger, const Proxy& other) {
  if (!trigger.body || !other.isBody || other.body == trigger.body) return false;
  for (std::uint8_t i = 0; i < other.carrierCount; ++i) {
    if (other.carriers[i] == trigger.bodySerial) return true;
  }
  return false;
}

bool PairFilter::Wants(const Proxy& a, const Proxy& b) const {
  if (!BroadphaseWants(a, b)) return false;
  if (!LayersCollide(a.layer, b.layer)) return false;
  // A figure's trigger stands for the whole figure and encloses its own limbs, which would
  // otherwise be tested against it at every step and never be news to anyone. Checked here,
  // at every step, because the hierarchy may change while both stay in the world; two triggers
  // still meet, so a thrown blade held in a figure still hits it.
  if (a.trigger != b.trigger && (a.trigger ? OneRig(a, b) : OneRig(b, a))) return false;
  if (a.hasIgnores && b.hasIgnores) {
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
