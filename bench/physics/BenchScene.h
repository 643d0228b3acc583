#pragma once
#include <array>
#include <cmath>
#include <cstdint>

#include "platform/base/Math.h"

namespace sa::bench {

/// The game-like scene both benchmarks build: ragdoll clusters falling on a floor and being
/// blown about, kinematic triggers sweeping through them, and overlap probes every step.
namespace scene {

inline constexpr int Clusters = 30;
inline constexpr int Triggers = 100;
inline constexpr int Queries = 100;
#ifdef NDEBUG
inline constexpr int WarmUpSteps = 600;  ///< past the fall and every solver high-water mark we saw
#else
inline constexpr int WarmUpSteps = 50;  ///< unoptimised builds only show that the scene runs
#endif
inline constexpr float Dt = 0.02f;
inline constexpr float QueryRadius = 0.4f;
inline constexpr float TriggerRadius = 0.3f;
inline constexpr float BlastForce = 400;
inline constexpr float BlastRadius = 3;
inline constexpr float BlastLift = 0.5f;

enum class PartShape { Box, Sphere, CapsuleX, CapsuleY };
enum class PartJoint { None, Cone, HingeX, HingeZ };

/// One ragdoll part, in the cluster's frame.
struct Part {
  const char* name;
  int parent;  ///< index of the part it hangs from (-1: the root)
  PartShape shape;
  Vec3 size;  ///< box: edges; sphere: x = radius; capsule: x = radius, y = height
  Vec3 position;
  float mass;
  PartJoint joint;
  Vec3 anchor;  ///< joint pivot in the part's frame
};

inline constexpr std::array<Part, 11> Ragdoll{{
    {"Pelvis", -1, PartShape::Box, {0.3f, 0.2f, 0.2f}, {0, 1.0f, 0}, 4, PartJoint::None, {0, 0, 0}},
    {"Chest", 0, PartShape::Box, {0.35f, 0.35f, 0.2f}, {0, 1.3f, 0}, 5, PartJoint::Cone, {0, -0.175f, 0}},
    {"Head", 1, PartShape::Sphere, {0.12f, 0, 0}, {0, 1.6f, 0}, 2, PartJoint::Cone, {0, -0.12f, 0}},
    {"ArmL", 1, PartShape::CapsuleX, {0.05f, 0.3f, 0}, {-0.33f, 1.4f, 0}, 1, PartJoint::Cone, {0.15f, 0, 0}},
    {"ForearmL",
     3,
     PartShape::CapsuleX,
     {0.05f, 0.3f, 0},
     {-0.63f, 1.4f, 0},
     1,
     PartJoint::HingeZ,
     {0.15f, 0, 0}},
    {"ArmR", 1, PartShape::CapsuleX, {0.05f, 0.3f, 0}, {0.33f, 1.4f, 0}, 1, PartJoint::Cone, {-0.15f, 0, 0}},
    {"ForearmR",
     5,
     PartShape::CapsuleX,
     {0.05f, 0.3f, 0},
     {0.63f, 1.4f, 0},
     1,
     PartJoint::HingeZ,
     {-0.15f, 0, 0}},
    {"ThighL", 0, PartShape::CapsuleY, {0.07f, 0.4f, 0}, {-0.1f, 0.7f, 0}, 3, PartJoint::Cone, {0, 0.2f, 0}},
    {"ShinL", 7, PartShape::CapsuleY, {0.06f, 0.4f, 0}, {-0.1f, 0.3f, 0}, 2, PartJoint::HingeX, {0, 0.2f, 0}},
    {"ThighR", 0, PartShape::CapsuleY, {0.07f, 0.4f, 0}, {0.1f, 0.7f, 0}, 3, PartJoint::Cone, {0, 0.2f, 0}},
    {"ShinR", 9, PartShape::CapsuleY, {0.06f, 0.4f, 0}, {0.1f, 0.3f, 0}, 2, PartJoint::HingeX, {0, 0.2f, 0}},
}};

/// Where cluster `index` stands before it falls.
inline Vec3 ClusterOrigin(int index) {
  return {3.0f * static_cast<float>(index % 6), 0.5f, 3.0f * static_cast<float>(index / 6)};
}

/// Local position of part `index` of the cluster at `origin`, as the scene graph holds it: the
/// root part's is its world position, a child's its offset from its parent part.
inline Vec3 PartLocalPosition(const Vec3& origin, std::size_t index) {
  const Part& part = Ragdoll[index];
  if (part.parent < 0) return origin + part.position;
  return part.position - Ragdoll[static_cast<std::size_t>(part.parent)].position;
}

/// World position of part `index` composed from the locals the way the scene graph composes an
/// unrotated, unscaled chain (each parent's local added to the sum below it), so that a scene
/// built straight on Bullet starts its bodies at the very same floats.
inline Vec3 PartWorldPosition(const Vec3& origin, std::size_t index) {
  Vec3 position = PartLocalPosition(origin, index);
  for (int at = Ragdoll[index].parent; at >= 0; at = Ragdoll[static_cast<std::size_t>(at)].parent)
    position = PartLocalPosition(origin, static_cast<std::size_t>(at)) + position;
  return position;
}

/// Where trigger `index` is at step `step`: sweeping back and forth along x over the clusters.
inline Vec3 TriggerPosition(int index, int step) {
  const float t = static_cast<float>(step) * Dt;
  return {7.5f + 9.0f * std::sin(0.8f * t + static_cast<float>(index)),
          0.4f + 0.3f * static_cast<float>(index / 20), -1.5f + 0.75f * static_cast<float>(index % 20)};
}

/// The fixed probe points of the overlap queries (a small linear congruential sequence).
inline std::array<Vec3, Queries> QueryPoints() {
  std::array<Vec3, Queries> points{};
  std::uint32_t state = 12345;
  const auto next = [&state] {
    state = state * 1664525u + 1013904223u;
    return static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
  };
  for (Vec3& p : points) p = {-1 + 17 * next(), 1.5f * next(), -1 + 14 * next()};
  return points;
}

/// Limits of the joints, degrees.
inline constexpr float ConeSwing = 45;
inline constexpr float ConeTwist = 30;
inline constexpr float HingeBend = 110;
inline constexpr float HingeStraight = 5;  ///< how far past straight a hinge opens

/// Axis a part twists about (from its pivot towards its centre), in the cluster's frame.
inline Vec3 TwistAxis(const Part& part) {
  const Vec3 along = -part.anchor;
  const float length = std::sqrt(along.x * along.x + along.y * along.y + along.z * along.z);
  return length > 0 ? along / length : Vec3(0, 1, 0);
}

/// Axis a hinge part bends about.
inline Vec3 HingeAxis(const Part& part) {
  return part.joint == PartJoint::HingeX ? Vec3(1, 0, 0) : Vec3(0, 0, 1);
}

/// Index of the cluster blown up at `step`.
inline int BlastCluster(int step) { return step % Clusters; }

}  // namespace scene
}  // namespace sa::bench
