/*
 * Checks generated meshes by geometry alone, without a renderer: winding, normals, sizes, closed
 * surfaces and outlines. Shapes holds a table of expected properties that several tests loop over,
 * so a shape added there is covered by them at once. The solid flag selects the checks, because
 * facing outwards and having no open edge make sense only for closed shapes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/MeshBuilder.h"

namespace sa::render {
namespace {

struct Shape {
  const char* name;
  MeshData mesh;
  bool solid;   // closed and convex around the origin
  Vec3 extent;  // half size of the bounding box
  bool round;   // revolved about y
};

std::vector<Shape> Shapes() {
  // The round capsule's extents match the sphere's, so no straight wall is left between its caps;
  // it covers that degenerate case.
  return {
      {"box", MeshBuilder::Box(), true, {0.5f, 0.5f, 0.5f}, false},
      {"sphere", MeshBuilder::Sphere(), true, {0.5f, 0.5f, 0.5f}, true},
      {"cylinder", MeshBuilder::Cylinder(), true, {0.5f, 1, 0.5f}, true},
      {"capsule", MeshBuilder::Capsule(), true, {0.5f, 1, 0.5f}, true},
      {"round capsule", MeshBuilder::Capsule(0.5f, 1.0f), true, {0.5f, 0.5f, 0.5f}, true},
      {"plane", MeshBuilder::Plane(), false, {5, 0, 5}, false},
      {"quad", MeshBuilder::Quad(), false, {0.5f, 0.5f, 0}, false},
  };
}

Vec3 Corner(const MeshData& mesh, std::size_t triangle, int corner) {
  return mesh.vertices[mesh.indices[triangle * 3 + corner]].position;
}

TEST(MeshBuilder, EveryFaceWindsAroundItsOwnFlatNormal) {
  for (const Shape& shape : Shapes()) {
    const MeshData& mesh = shape.mesh;
    // Without triangles the loop below would pass without checking anything.
    ASSERT_GT(mesh.TriangleCount(), 0) << shape.name;
    for (int t = 0; t < mesh.TriangleCount(); ++t) {
      const Vec3 a = Corner(mesh, t, 0), b = Corner(mesh, t, 1), c = Corner(mesh, t, 2);
      // The limit of 0.999 allows about 2.6° between the winding and each stored normal. A
      // zero-area triangle normalizes to NaN, which fails the comparison too.
      const Vec3 winding = glm::normalize(glm::cross(b - a, c - a));
      for (int k = 0; k < 3; ++k) {
        const Vec3 n = mesh.vertices[mesh.indices[t * 3 + k]].normal;
        EXPECT_GT(glm::dot(winding, n), 0.999f) << shape.name << " triangle " << t;
      }
      // For a solid that is convex around the origin, an outward face has its centre on the side
      // its normal points to.
      if (shape.solid) {
        EXPECT_GT(glm::dot(winding, (a + b + c) / 3.0f), 0)
            << shape.name << " triangle " << t << " faces inwards";
      }
    }
  }
}

TEST(MeshBuilder, FlatPrimitivesFaceTheirDocumentedSide) {
  EXPECT_TRUE(math::ApproxEqual(MeshBuilder::Plane().vertices[0].normal, {0, 1, 0}));
  EXPECT_TRUE(math::ApproxEqual(MeshBuilder::Quad().vertices[0].normal, {0, 0, -1}));
}

TEST(MeshBuilder, PrimitivesHaveTheirUnitSizes) {
  for (const Shape& shape : Shapes()) {
    Vec3 lo{1e9f}, hi{-1e9f};
    for (const MeshVertex& v : shape.mesh.vertices) {
      lo = glm::min(lo, v.position);
      hi = glm::max(hi, v.position);
    }
    for (int axis = 0; axis < 3; ++axis) {
      // Round shapes start their segments on +x, so along z the facets fall just short.
      const float tolerance = axis == 2 && shape.round ? 0.03f : 1e-5f;
      // The outer limit is tight on every axis, while the looser tolerance only lets round shapes
      // fall short: along z the sphere may reach 0.48 but not 0.51.
      EXPECT_LE(hi[axis], shape.extent[axis] + 1e-5f) << shape.name << " axis " << axis;
      EXPECT_NEAR(hi[axis], shape.extent[axis], tolerance) << shape.name << " axis " << axis;
      EXPECT_GE(lo[axis], -shape.extent[axis] - 1e-5f) << shape.name << " axis " << axis;
      EXPECT_NEAR(lo[axis], -shape.extent[axis], tolerance) << shape.name << " axis " << axis;
    }
  }
}

// A closed surface uses every edge in exactly two triangles, once in each direction.
TEST(MeshBuilder, SolidsAreWatertight) {
  for (const Shape& shape : Shapes()) {
    if (!shape.solid) continue;
    using Key = std::tuple<long, long, long>;
    // Flat shading gives faces their own copies of a corner, so edges are matched by position and
    // not by index. Rounding to 1e-4 units absorbs float noise and turns -0 into 0.
    auto key = [](Vec3 p) {
      return Key{std::lround(p.x * 1e4), std::lround(p.y * 1e4), std::lround(p.z * 1e4)};
    };
    std::map<std::pair<Key, Key>, int> directed;
    const MeshData& mesh = shape.mesh;
    for (int t = 0; t < mesh.TriangleCount(); ++t) {
      for (int k = 0; k < 3; ++k) {
        const Key from = key(Corner(mesh, t, k)), to = key(Corner(mesh, t, (k + 1) % 3));
        // An edge whose ends round to the same point has no length and no neighbour to pair with.
        if (from != to) ++directed[{from, to}];
      }
    }
    for (const auto& [edge, count] : directed) {
      EXPECT_EQ(count, 1) << shape.name << ": an edge is used twice in one direction";
      const auto reverse = directed.find({edge.second, edge.first});
      EXPECT_TRUE(reverse != directed.end() && reverse->second == 1) << shape.name << ": an open edge";
    }
  }
}

TEST(MeshBuilder, OutlineNormalsAreSharedByCoincidentCornersAndPointOut) {
  for (const Shape& shape : Shapes()) {
    const MeshData& mesh = shape.mesh;
    for (std::size_t i = 0; i < mesh.vertices.size(); ++i) {
      const MeshVertex& v = mesh.vertices[i];
      EXPECT_NEAR(glm::length(v.outlineNormal), 1, 1e-4f) << shape.name;
      // Open shapes have no inside and a vertex at the origin has no outward direction, so both
      // skip this check.
      if (shape.solid && glm::length(v.position) > 1e-4f) {
        EXPECT_GT(glm::dot(v.outlineNormal, v.position), 0) << shape.name;
      }
      for (std::size_t j = i + 1; j < mesh.vertices.size(); ++j) {
        if (glm::length(mesh.vertices[j].position - v.position) < 1e-5f) {
          EXPECT_LT(glm::length(mesh.vertices[j].outlineNormal - v.outlineNormal), 1e-4f) << shape.name;
        }
      }
    }
  }
  // A box corner's hull normal is the diagonal, so the pushed-out hull has no gaps.
  for (const MeshVertex& v : MeshBuilder::Box().vertices) {
    // The corner at (0.5, 0.5, 0.5), for example, must carry about (0.577, 0.577, 0.577) in each
    // copy, although the copies' face normals differ.
    EXPECT_TRUE(math::ApproxEqual(v.outlineNormal, glm::normalize(v.position)));
  }
}

TEST(MeshBuilder, CompoundPlacesAndTintsEachPartAndSurvivesMirroring) {
  const MeshPart parts[] = {
      {.shape = PrimitiveShape::Box,
       .transform = glm::translate(Mat4(1.0f), {3, 0, 0}),
       .color = {1, 0, 0, 1}},
      {.shape = PrimitiveShape::Sphere,
       .transform = glm::scale(Mat4(1.0f), {-2, 1, 1}),
       .color = {0, 1, 0, 1}},
  };
  // Scaling x by -2 reverses handedness, so unless Compound turns the triangles round, the sphere
  // faces inwards.
  const MeshData compound = MeshBuilder::Compound(parts);
  const MeshData box = MeshBuilder::Box();
  const MeshData sphere = MeshBuilder::Sphere();
  ASSERT_EQ(compound.vertices.size(), box.vertices.size() + sphere.vertices.size());
  ASSERT_EQ(compound.TriangleCount(), box.TriangleCount() + sphere.TriangleCount());
  // Relies on parts being appended in order: the box comes first, so the last vertex has the
  // sphere's tint and the sphere's triangles start at the box's count.
  for (std::size_t i = 0; i < box.vertices.size(); ++i) {
    EXPECT_TRUE(math::ApproxEqual(compound.vertices[i].position, box.vertices[i].position + Vec3{3, 0, 0}));
    EXPECT_EQ(compound.vertices[i].color, (Color{1, 0, 0, 1}));
  }
  EXPECT_EQ(compound.vertices.back().color, (Color{0, 1, 0, 1}));
  // The mirrored sphere still winds outwards about its own centre, the origin.
  for (int t = box.TriangleCount(); t < compound.TriangleCount(); ++t) {
    const Vec3 a = Corner(compound, t, 0), b = Corner(compound, t, 1), c = Corner(compound, t, 2);
    const Vec3 winding = glm::cross(b - a, c - a);
    EXPECT_GT(glm::dot(winding, (a + b + c) / 3.0f), 0) << "triangle " << t;
    // Under the uneven scale, normals stay perpendicular to the stretched faces only if the
    // inverse transpose is applied to them, not the matrix itself.
    EXPECT_GT(glm::dot(glm::normalize(winding), compound.vertices[compound.indices[t * 3]].normal), 0.999f);
  }
}

}  // namespace
}  // namespace sa::render
