#include "platform/render/MeshBuilder.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <numeric>

#include <glm/geometric.hpp>
#include <glm/matrix.hpp>

#include "platform/base/Assert.h"

namespace sa::render {
namespace {

// Newell's method: robust for slivers near the poles where one edge is almost zero.
Vec3 FaceNormal(std::span<const Vec3> corners) {
  Vec3 n{0, 0, 0};
  for (std::size_t i = 0; i < corners.size(); ++i) {
    const Vec3& a = corners[i];
    const Vec3& b = corners[(i + 1) % corners.size()];
    n.x += (a.y - b.y) * (a.z + b.z);
    n.y += (a.z - b.z) * (a.x + b.x);
    n.z += (a.x - b.x) * (a.y + b.y);
  }
  const float length = glm::length(n);
  return length > 0 ? n / length : Vec3{0, 1, 0};
}

// Adds one flat convex face as a triangle fan; corners wind so cross(b - a, c - a) points out.
void AddFace(MeshData& mesh, std::span<const Vec3> corners) {
  const Vec3 normal = FaceNormal(corners);
  const auto first = static_cast<std::uint32_t>(mesh.vertices.size());
  for (const Vec3& p : corners) mesh.vertices.push_back({p, normal, normal, {1, 1, 1, 1}});
  for (std::uint32_t i = 1; i + 1 < corners.size(); ++i) {
    mesh.indices.insert(mesh.indices.end(), {first, first + i, first + i + 1});
  }
}

// Adds the axis-aligned face with outward normal cross(u, v) centred on `centre`.
void AddRectFace(MeshData& mesh, Vec3 centre, Vec3 u, Vec3 v) {
  const Vec3 corners[] = {centre - u - v, centre + u - v, centre + u + v, centre - u + v};
  AddFace(mesh, corners);
}

struct ProfilePoint {
  float y;
  float radius;
};

// Revolves a profile (top to bottom) about the y axis; a zero radius closes the surface with a
// fan of triangles, which for flat rings gives flat caps.
MeshData Lathe(std::span<const ProfilePoint> profile, int segments) {
  SA_ASSERT(segments >= 3, "mesh: a round primitive needs at least 3 segments");
  MeshData mesh;
  auto at = [&](std::size_t k, int i) {
    // i wraps so the seam reuses the exact same points (outline normals weld by position).
    const float angle = 2.0f * math::Pi * static_cast<float>(i % segments) / static_cast<float>(segments);
    return Vec3{profile[k].radius * std::cos(angle), profile[k].y, profile[k].radius * std::sin(angle)};
  };
  for (std::size_t k = 0; k + 1 < profile.size(); ++k) {
    for (int i = 0; i < segments; ++i) {
      const Vec3 a = at(k, i), b = at(k, i + 1), c = at(k + 1, i + 1), d = at(k + 1, i);
      if (profile[k].radius == 0) {
        const Vec3 corners[] = {a, c, d};
        AddFace(mesh, corners);
      } else if (profile[k + 1].radius == 0) {
        const Vec3 corners[] = {a, b, c};
        AddFace(mesh, corners);
      } else {
        const Vec3 corners[] = {a, b, c, d};
        AddFace(mesh, corners);
      }
    }
  }
  MeshBuilder::ComputeOutlineNormals(mesh);
  return mesh;
}

// Transforms directions by the inverse transpose (the cofactor matrix, up to scale).
glm::mat3 NormalMatrix(const Mat4& transform) {
  const glm::mat3 m(transform);
  return glm::mat3(glm::cross(m[1], m[2]), glm::cross(m[2], m[0]), glm::cross(m[0], m[1]));
}

Vec3 SafeNormalize(Vec3 v) {
  const float length = glm::length(v);
  return length > 1e-12f ? v / length : Vec3{0, 1, 0};
}

}  // namespace

MeshData MeshBuilder::Box(Vec3 size) {
  SA_ASSERT(size.x > 0 && size.y > 0 && size.z > 0, "mesh: box size must be positive");
  const Vec3 h = size * 0.5f;
  const Vec3 x{h.x, 0, 0}, y{0, h.y, 0}, z{0, 0, h.z};
  MeshData mesh;
  AddRectFace(mesh, x, y, z);
  AddRectFace(mesh, -x, z, y);
  AddRectFace(mesh, y, z, x);
  AddRectFace(mesh, -y, x, z);
  AddRectFace(mesh, z, x, y);
  AddRectFace(mesh, -z, y, x);
  ComputeOutlineNormals(mesh);
  return mesh;
}

MeshData MeshBuilder::Sphere(float radius, int segments, int rings) {
  SA_ASSERT(radius > 0 && rings >= 2, "mesh: a sphere needs a positive radius and at least 2 rings");
  std::vector<ProfilePoint> profile;
  for (int k = 0; k <= rings; ++k) {
    const float polar = math::Pi * static_cast<float>(k) / static_cast<float>(rings);
    const bool pole = k == 0 || k == rings;
    profile.push_back({radius * std::cos(polar), pole ? 0.0f : radius * std::sin(polar)});
  }
  return Lathe(profile, segments);
}

MeshData MeshBuilder::Cylinder(float radius, float height, int segments) {
  SA_ASSERT(radius > 0 && height > 0, "mesh: cylinder size must be positive");
  const float h = height * 0.5f;
  const ProfilePoint profile[] = {{h, 0}, {h, radius}, {-h, radius}, {-h, 0}};
  return Lathe(profile, segments);
}

MeshData MeshBuilder::Capsule(float radius, float height, int segments, int capRings) {
  SA_ASSERT(radius > 0 && height >= 2 * radius, "mesh: a capsule needs height >= 2 x radius");
  SA_ASSERT(capRings >= 1, "mesh: a capsule needs at least one ring per cap");
  const float body = height * 0.5f - radius;
  std::vector<ProfilePoint> profile;
  for (int k = 0; k <= capRings; ++k) {
    const float polar = 0.5f * math::Pi * static_cast<float>(k) / static_cast<float>(capRings);
    profile.push_back({body + radius * std::cos(polar), k == 0 ? 0.0f : radius * std::sin(polar)});
  }
  for (int k = 0; k <= capRings; ++k) {
    const float polar = 0.5f * math::Pi * (1.0f + static_cast<float>(k) / static_cast<float>(capRings));
    profile.push_back({-body + radius * std::cos(polar), k == capRings ? 0.0f : radius * std::sin(polar)});
  }
  // A capsule exactly as tall as it is wide has no body: drop the repeated equator.
  if (body == 0) profile.erase(profile.begin() + capRings + 1);
  return Lathe(profile, segments);
}

MeshData MeshBuilder::Plane(float size) {
  SA_ASSERT(size > 0, "mesh: plane size must be positive");
  MeshData mesh;
  AddRectFace(mesh, {0, 0, 0}, {0, 0, size * 0.5f}, {size * 0.5f, 0, 0});
  ComputeOutlineNormals(mesh);
  return mesh;
}

MeshData MeshBuilder::Quad(float size) {
  SA_ASSERT(size > 0, "mesh: quad size must be positive");
  MeshData mesh;
  AddRectFace(mesh, {0, 0, 0}, {0, size * 0.5f, 0}, {size * 0.5f, 0, 0});
  ComputeOutlineNormals(mesh);
  return mesh;
}

MeshData MeshBuilder::Primitive(PrimitiveShape shape) {
  switch (shape) {
    case PrimitiveShape::Box:
      return Box();
    case PrimitiveShape::Sphere:
      return Sphere();
    case PrimitiveShape::Cylinder:
      return Cylinder();
    case PrimitiveShape::Capsule:
      return Capsule();
    case PrimitiveShape::Plane:
      return Plane();
    case PrimitiveShape::Quad:
      return Quad();
  }
  SA_ASSERT(false, "mesh: unknown primitive shape");
  return {};
}

MeshData MeshBuilder::Compound(std::span<const MeshPart> parts) {
  MeshData mesh;
  for (const MeshPart& part : parts) Append(mesh, Primitive(part.shape), part.transform, part.color);
  return mesh;
}

void MeshBuilder::Append(MeshData& into, const MeshData& part, const Mat4& transform, Color color) {
  // A mirroring transform turns the winding and the cofactor normals inside out; swapping two
  // corners and negating the normals turn them back.
  const bool mirrored = glm::determinant(glm::mat3(transform)) < 0;
  const glm::mat3 normalMatrix = mirrored ? -NormalMatrix(transform) : NormalMatrix(transform);
  const auto base = static_cast<std::uint32_t>(into.vertices.size());
  for (const MeshVertex& v : part.vertices) {
    into.vertices.push_back(
        {Vec3(transform * Vec4(v.position, 1.0f)),
         SafeNormalize(normalMatrix * v.normal),
         SafeNormalize(normalMatrix * v.outlineNormal),
         {v.color.r * color.r, v.color.g * color.g, v.color.b * color.b, v.color.a * color.a}});
  }
  for (std::size_t i = 0; i + 2 < part.indices.size(); i += 3) {
    const std::uint32_t a = base + part.indices[i], b = base + part.indices[i + 1],
                        c = base + part.indices[i + 2];
    if (mirrored) {
      into.indices.insert(into.indices.end(), {a, c, b});
    } else {
      into.indices.insert(into.indices.end(), {a, b, c});
    }
  }
}

void MeshBuilder::ComputeOutlineNormals(MeshData& mesh) {
  // Weld by position on a fine grid; corners computed by the same formula land on the same key.
  auto key = [&](std::uint32_t i) {
    const Vec3& p = mesh.vertices[i].position;
    return std::array<long long, 3>{std::llround(p.x * 1e4), std::llround(p.y * 1e4),
                                    std::llround(p.z * 1e4)};
  };
  std::vector<std::uint32_t> order(mesh.vertices.size());
  std::iota(order.begin(), order.end(), 0u);
  std::sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) { return key(a) < key(b); });
  for (std::size_t begin = 0; begin < order.size();) {
    std::size_t end = begin + 1;
    while (end < order.size() && key(order[end]) == key(order[begin])) ++end;
    Vec3 sum{0, 0, 0};
    for (std::size_t i = begin; i < end; ++i) sum += mesh.vertices[order[i]].normal;
    const Vec3 outline = SafeNormalize(sum);
    for (std::size_t i = begin; i < end; ++i) mesh.vertices[order[i]].outlineNormal = outline;
    begin = end;
  }
}

}  // namespace sa::render
