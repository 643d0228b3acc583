#pragma once
#include <cstdint>
#include <vector>

#include "platform/base/Math.h"

namespace sa::render {

/// One corner of a flat-shaded triangle.
struct MeshVertex {
  Vec3 position{0, 0, 0};       ///< model space
  Vec3 normal{0, 1, 0};         ///< the face's normal, shared by its corners (GL derives it per pixel)
  Vec3 outlineNormal{0, 1, 0};  ///< averaged over faces meeting here, so outlines stay closed
  Color color{1, 1, 1, 1};      ///< multiplied with the material colour (compound meshes tint parts)
};

/// Triangles of a mesh in model space, wound so that cross(b − a, c − a) points out of the solid.
struct MeshData {
  std::vector<MeshVertex> vertices;    ///< three or more per face, none shared between faces
  std::vector<std::uint32_t> indices;  ///< three per triangle
  /// Triangles described by `indices`.
  int TriangleCount() const { return static_cast<int>(indices.size() / 3); }
};

/// A renderer's handle to an uploaded mesh. `IsValid()` tells a created handle from an empty
/// one; `Renderer::HasMesh` tells whether it is still alive.
struct MeshId {
  std::uint32_t index = 0;       ///< slot in the renderer's mesh table
  std::uint32_t generation = 0;  ///< 0 for the empty handle
  /// False for the empty handle (a default-constructed id).
  bool IsValid() const { return generation != 0; }
  friend bool operator==(const MeshId&, const MeshId&) = default;
};

/// The built-in primitives, each created once by every renderer.
enum class PrimitiveShape { Box, Sphere, Cylinder, Capsule, Plane, Quad };

}  // namespace sa::render
