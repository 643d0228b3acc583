#pragma once
#include <string>

#include "platform/content/FieldList.h"
#include "platform/render/Material.h"
#include "platform/render/MeshData.h"

namespace sa::render {

/// Draws one built-in primitive at its object: a unit box, sphere (diameter 1), cylinder or
/// capsule (diameter 1, height 2), plane or quad, scaled by `size` and shifted by `offset` in
/// the object's space. Low-poly figures are built from several of these on child objects.
class MeshRenderer : public Component {
 public:
  /// The component type name content uses.
  static constexpr const char* TypeName = "MeshRenderer";
  std::string mesh = "Box";  ///< "Box", "Sphere", "Cylinder", "Capsule", "Plane" or "Quad"
  Vec3 size{1, 1, 1};        ///< scale of the unit primitive, in the object's space
  Vec3 offset{0, 0, 0};      ///< centre of the primitive, in the object's space
  Color color{0.8f, 0.8f, 0.8f, 1};
  Color emission{0, 0, 0, 1};
  bool castShadows = true;
  bool outline = false;  ///< the aimed-at highlight, switched by game code

  static void DescribeFields(FieldList<MeshRenderer>& fields) {
    fields.Add("mesh", &MeshRenderer::mesh)
        .Add("size", &MeshRenderer::size)
        .Add("offset", &MeshRenderer::offset)
        .Add("color", &MeshRenderer::color)
        .Add("emission", &MeshRenderer::emission)
        .Add("castShadows", &MeshRenderer::castShadows);
  }

  /// The primitive `mesh` names; false (and Box) for an unknown name.
  static bool ShapeFromName(const std::string& name, PrimitiveShape& shape);
  /// The look this renderer draws with.
  Material GetMaterial() const;
  /// Model-to-world matrix of the scaled, shifted primitive.
  Mat4 ModelMatrix() const;
};

}  // namespace sa::render
