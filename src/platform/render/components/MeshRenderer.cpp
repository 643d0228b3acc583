/*
 * Turns a mesh component's fields into what drawing needs: a primitive shape, a material and a
 * model matrix.
 */
#include "platform/render/components/MeshRenderer.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/scene/Transform.h"

namespace sa::render {

bool MeshRenderer::ShapeFromName(const std::string& name, PrimitiveShape& shape) {
  struct Named {
    const char* name;
    PrimitiveShape shape;
  };
  static constexpr Named shapes[] = {
      {"Box", PrimitiveShape::Box},           {"Sphere", PrimitiveShape::Sphere},
      {"Cylinder", PrimitiveShape::Cylinder}, {"Capsule", PrimitiveShape::Capsule},
      {"Plane", PrimitiveShape::Plane},       {"Quad", PrimitiveShape::Quad}};
  for (const Named& named : shapes) {
    // The match is exact and case-sensitive; "box" is unknown and falls back to `Box` with false.
    if (name == named.name) {
      shape = named.shape;
      return true;
    }
  }
  shape = PrimitiveShape::Box;
  return false;
}

Material MeshRenderer::GetMaterial() const {
  Material material;
  material.color = color;
  material.emission = emission;
  material.outline = outline;
  material.castShadows = castShadows;
  return material;
}

Mat4 MeshRenderer::ModelMatrix() const {
  Mat4 local = glm::translate(Mat4(1.0f), offset);
  // Scaling applies to vertices before the shift, so the offset is not scaled: offset 1 and size 2
  // put a vertex at 0.5 on 2.
  local = glm::scale(local, size);
  return GetTransform().LocalToWorld() * local;
}

}  // namespace sa::render
