#pragma once
#include <span>

#include "platform/render/MeshData.h"

namespace sa::render {

/// One part of a compound mesh: a primitive placed, scaled and tinted in the compound's space.
struct MeshPart {
  PrimitiveShape shape = PrimitiveShape::Box;  ///< at its unit size
  Mat4 transform{1.0f};                        ///< part to compound space
  Color color{1, 1, 1, 1};                     ///< tint multiplied with the material colour
};

/// Generates the low-poly primitive meshes in code, flat-shaded (one normal per face). Unit
/// sizes: box 1 × 1 × 1; sphere diameter 1; cylinder and capsule diameter 1, height 2 along y;
/// plane 10 × 10 facing +y; quad 1 × 1 facing −z. All are centred on the origin.
class MeshBuilder {
 public:
  /// A box of `size` (world units, each > 0).
  static MeshData Box(Vec3 size = {1, 1, 1});
  /// A faceted sphere: `segments` around (≥ 3), `rings` from pole to pole (≥ 2).
  static MeshData Sphere(float radius = 0.5f, int segments = 12, int rings = 6);
  /// A faceted cylinder along y with flat caps.
  static MeshData Cylinder(float radius = 0.5f, float height = 2, int segments = 12);
  /// A faceted capsule along y; `height` includes both caps (≥ 2 × radius).
  static MeshData Capsule(float radius = 0.5f, float height = 2, int segments = 12, int capRings = 2);
  /// A flat square in the xz plane facing +y.
  static MeshData Plane(float size = 10);
  /// A flat square in the xy plane facing −z (towards a camera looking along +z).
  static MeshData Quad(float size = 1);
  /// The primitive with its unit size.
  static MeshData Primitive(PrimitiveShape shape);
  /// Several primitives merged into one mesh; each keeps its own closed outline hull.
  static MeshData Compound(std::span<const MeshPart> parts);
  /// Appends `part` transformed by `transform` and tinted by `color` to `into`.
  static void Append(MeshData& into, const MeshData& part, const Mat4& transform, Color color);
  /// Recomputes `outlineNormal` of every vertex: the normalised sum of the face normals of all
  /// vertices at the same position.
  static void ComputeOutlineNormals(MeshData& mesh);
};

}  // namespace sa::render
