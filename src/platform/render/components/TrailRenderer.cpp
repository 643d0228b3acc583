/*
 * Keeps a moving object's recent positions and describes them as a ribbon. Each advance ages the
 * points, drops expired ones from the front, then adds or moves the newest. Positions and ages sit
 * in two parallel arrays that must change together.
 */
#include "platform/render/components/TrailRenderer.h"

#include <glm/geometric.hpp>

#include "platform/scene/Transform.h"

namespace sa::render {

void TrailRenderer::Awake() {
  positions.reserve(static_cast<std::size_t>(maxPoints));
  ages.reserve(static_cast<std::size_t>(maxPoints));
}

void TrailRenderer::Clear() {
  positions.clear();
  ages.clear();
}

void TrailRenderer::Advance(float dt) {
  for (float& age : ages) age += dt;
  // Oldest points are at the front; drop the expired ones.
  std::size_t expired = 0;
  while (expired < ages.size() && ages[expired] > time) ++expired;
  if (expired > 0) {
    positions.erase(positions.begin(), positions.begin() + static_cast<std::ptrdiff_t>(expired));
    ages.erase(ages.begin(), ages.begin() + static_cast<std::ptrdiff_t>(expired));
  }
  const Vec3 here = GetTransform().Position();
  const bool moved = positions.empty() || glm::distance(positions.back(), here) >= minVertexDistance;
  // At capacity no point is added; the newest one moves instead until old points expire.
  if (moved && static_cast<int>(positions.size()) < maxPoints) {
    positions.push_back(here);
    ages.push_back(0);
  } else if (!positions.empty()) {
    positions.back() = here;  // the head follows the object between points
  }
}

LineDef TrailRenderer::Describe() const {
  LineDef line;
  if (positions.size() < 2) return line;
  line.points = positions;
  // Points run oldest first, so the line's start is the trail's tail and takes the end values.
  line.widthStart = endWidth;
  line.widthEnd = startWidth;
  line.colorStart = endColor;
  line.colorEnd = startColor;
  return line;
}

}  // namespace sa::render
