/*
 * Turns a source's and a listener's placement into a distance gain and a listener-relative
 * direction, both weighted by the spatial blend.
 */
#include "platform/audio/AudioSpatial.h"

#include <algorithm>
#include <glm/geometric.hpp>

namespace sa::audio {

float SpatialGain(const AudioSourceState& source, const AudioListener& listener) {
  const float blend = std::clamp(source.spatialBlend, 0.0f, 1.0f);
  if (blend <= 0) return 1;
  const float distance = glm::length(source.position - listener.position);
  // Needs minDistance <= maxDistance; a source on the listener counts as minDistance away, so the
  // division below yields 1.
  const float clamped = std::clamp(distance, source.minDistance, source.maxDistance);
  const float gain3d = source.minDistance / clamped;
  // With minDistance 1, distance 4 and blend 0.5, gain3d is 0.25 and the result 1 - 0.75 * 0.5 =
  // 0.625.
  return 1 + (gain3d - 1) * blend;
}

Vec3 ListenerSpaceDirection(const AudioSourceState& source, const AudioListener& listener) {
  const float blend = std::clamp(source.spatialBlend, 0.0f, 1.0f);
  const Vec3 offset = source.position - listener.position;
  const float distance = glm::length(offset);
  // Returning here also keeps a near-zero distance out of the division below.
  if (blend <= 0 || distance < 1e-6f) return {0, 0, 0};
  const Vec3 forward = glm::normalize(listener.forward);
  const Vec3 right = glm::normalize(glm::cross(listener.up, forward));
  const Vec3 up = glm::cross(forward, right);
  const Vec3 direction = offset / distance;
  return blend * Vec3{glm::dot(direction, right), glm::dot(direction, up), glm::dot(direction, forward)};
}

}  // namespace sa::audio
