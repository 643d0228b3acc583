#include "platform/render/gl/GlFrame.h"

#include <glm/geometric.hpp>

namespace sa::render::gl {

std::array<Vec4, 6> GlFrame::ClipPlanes(const Mat4& m) {
  // A point is inside when −w ≤ x, y, z ≤ w; each inequality is a plane of the matrix's rows.
  const glm::mat4 t = glm::transpose(m);
  std::array<Vec4, 6> planes{t[3] + t[0], t[3] - t[0], t[3] + t[1], t[3] - t[1], t[3] + t[2], t[3] - t[2]};
  for (Vec4& plane : planes) plane /= glm::length(Vec3(plane));
  return planes;
}

bool GlFrame::SphereInside(const std::array<Vec4, 6>& planes, Vec3 centre, float radius) {
  for (const Vec4& plane : planes) {
    if (glm::dot(Vec3(plane), centre) + plane.w < -radius) return false;
  }
  return true;
}

}  // namespace sa::render::gl
