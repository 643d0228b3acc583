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
// Looking down along the line first, then steeper over cover, then round it.
constexpr std::array<float, 3> Elevations{36, 52, 68};
constexpr std::array<float, 5> Swings{0, -30, 30, -55, 55};

sa::Vec3 Flat(sa::Vec3 v) { return {v.x, 0, v.z}; }

bool Fits(const VictoryFramingDef& def, const sa::Vec3& eye, const sa::Quat& rotation,
          std::span<const sa::Vec3> points) {
  const float tanV = std::tan(def.fieldOfView * 0.5f * sa::math::DegToRad);
  const float tanH = tanV * def.aspect;
  const sa::Quat toCamera = glm::inverse(rotation);
  for (const sa::Vec3& point : points) {
    const sa::Vec3 local = toCamera * (point - eye);
    if (local.z <= 0.5f) return false;
    const float x = local.x / (local.z * tanH);
    const float y = local.y / (local.z * tanV);
    if (x < -def.left || x > def.right || y < -def.bottom || y > def.top) return false;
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
  for (const float elevation : Elevations) {
    for (const float swing : Swings) {
      const float pitch = elevation * sa::math::DegToRad;
      const sa::Vec3 side = sa::math::AngleAxis(swing, sa::math::Up) * -along;
      const sa::Vec3 back = side * std::cos(pitch) + sa::math::Up * std::sin(pitch);
      const sa::Quat rotation = sa::math::LookRotation(-back);
      VictoryShot shot{middle + back * FarthestDistance, rotation};
      for (float distance = NearestDistance; distance <= FarthestDistance; distance += DistanceStep) {
        const sa::Vec3 eye = middle + back * distance;
        if (Fits(def, eye, rotation, points)) {
          shot.position = eye;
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
