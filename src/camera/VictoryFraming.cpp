#include "camera/VictoryFraming.h"

#include <array>
#include <cmath>
#include <optional>
#include <span>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

namespace {

constexpr float NearestDistance = 3;
constexpr float FarthestDistance = 60;
constexpr float DistanceStep = 0.25f;
constexpr float ChestShare = 0.6f;
// Looking down along the line first, then steeper over cover, and only then round it: along the
// line the agent stands at the foot of the portrait screen and the kill above him.
constexpr std::array<float, 3> Elevations{36, 52, 68};
constexpr std::array<float, 5> Swings{0, -30, 30, -55, 55};

sa::Vec3 Flat(sa::Vec3 v) { return {v.x, 0, v.z}; }

// Where `point` lands as a share of the screen's half-extents (x right, y up) and how far ahead.
sa::Vec3 Project(const VictoryFramingDef& def, const sa::Vec3& eye, const sa::Quat& rotation,
                 const sa::Vec3& point) {
  const float tanV = std::tan(def.fieldOfView * 0.5f * sa::math::DegToRad);
  const float tanH = tanV * def.aspect;
  const sa::Vec3 local = glm::inverse(rotation) * (point - eye);
  if (local.z <= 1e-3f) return {0, 0, local.z};
  return {local.x / (local.z * tanH), local.y / (local.z * tanV), local.z};
}

// The rotation at `eye` that puts the subjects' extent on screen in the middle of the margins.
sa::Quat Centred(const VictoryFramingDef& def, const sa::Vec3& eye, const sa::Vec3& middle,
                 std::span<const sa::Vec3> points) {
  sa::Quat rotation = sa::math::LookRotation(middle - eye);
  const float tanV = std::tan(def.fieldOfView * 0.5f * sa::math::DegToRad);
  const float tanH = tanV * def.aspect;
  const sa::Vec2 goal{(def.right - def.left) * 0.5f, (def.top - def.bottom) * 0.5f};
  for (int pass = 0; pass < 3; ++pass) {
    sa::Vec2 low{1e9f, 1e9f};
    sa::Vec2 high{-1e9f, -1e9f};
    for (const sa::Vec3& point : points) {
      const sa::Vec3 at = Project(def, eye, rotation, point);
      if (at.z <= 0.5f) return rotation;
      low = glm::min(low, sa::Vec2{at.x, at.y});
      high = glm::max(high, sa::Vec2{at.x, at.y});
    }
    const sa::Vec2 off = (low + high) * 0.5f - goal;
    // Turn the view's axis onto the extent's centre: yaw about world up, pitch about the view's right.
    const sa::Vec3 forward = rotation * sa::Vec3{0, 0, 1};
    const sa::Vec3 right = rotation * sa::Vec3{1, 0, 0};
    const sa::Vec3 up = rotation * sa::Vec3{0, 1, 0};
    const sa::Vec3 aim = forward + right * (off.x * tanH) + up * (off.y * tanV);
    rotation = sa::math::LookRotation(aim);
  }
  return rotation;
}

bool Fits(const VictoryFramingDef& def, const sa::Vec3& eye, const sa::Quat& rotation,
          std::span<const sa::Vec3> points) {
  for (const sa::Vec3& point : points) {
    const sa::Vec3 at = Project(def, eye, rotation, point);
    if (at.z <= 0.5f) return false;
    if (at.x < -def.left || at.x > def.right || at.y < -def.bottom || at.y > def.top) return false;
  }
  return true;
}

}  // namespace

VictoryShot FrameVictory(const VictoryFramingDef& def, const LineOfSight& clear) {
  const std::array<sa::Vec3, 4> points{def.agent, def.agent + sa::math::Up * def.agentHeight, def.target,
                                       def.target + sa::math::Up * def.targetHeight};
  const sa::Vec3 agentChest = def.agent + sa::math::Up * (def.agentHeight * ChestShare);
  const sa::Vec3 targetChest = def.target + sa::math::Up * (def.targetHeight * ChestShare);
  sa::Vec3 along = Flat(def.target - def.agent);
  // A kill at the agent's feet gives no line: film it the way the agent faces.
  if (glm::dot(along, along) < 0.25f) along = Flat(def.heading);
  if (glm::dot(along, along) < 1e-6f) along = {0, 0, 1};
  along = glm::normalize(along);

  sa::Vec3 low = points[0];
  sa::Vec3 high = points[0];
  for (const sa::Vec3& point : points) {
    low = glm::min(low, point);
    high = glm::max(high, point);
  }
  const sa::Vec3 middle = (low + high) * 0.5f;

  std::optional<VictoryShot> first;
  for (const float swing : Swings) {
    for (const float elevation : Elevations) {
      const float pitch = elevation * sa::math::DegToRad;
      const sa::Vec3 side = sa::math::AngleAxis(swing, sa::math::Up) * -along;
      const sa::Vec3 back = side * std::cos(pitch) + sa::math::Up * std::sin(pitch);
      VictoryShot shot{middle + back * FarthestDistance, sa::math::LookRotation(-back)};
      for (float distance = NearestDistance; distance <= FarthestDistance; distance += DistanceStep) {
        const sa::Vec3 eye = middle + back * distance;
        const sa::Quat rotation = Centred(def, eye, middle, points);
        if (Fits(def, eye, rotation, points)) {
          shot = {eye, rotation};
          break;
        }
      }
      if (!first) first = shot;
      if (!clear || (clear(shot.position, agentChest) && clear(shot.position, targetChest) &&
                     clear(middle, shot.position))) {
        return shot;
      }
    }
  }
  return *first;
}
