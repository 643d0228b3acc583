/*
 * Draws meshes in instanced batches, with frustum culling, shadows, outlines and transparency.
 * AddMesh puts geometry on the GPU once; each frame Submit culls an instance, packs its data into
 * a record and queues a sort key. Prepare sorts the keys, copies the records into one instance
 * buffer in that order and joins neighbours with the same mesh and flags into runs. The draw
 * methods only walk those runs, so Prepare must come after the last Submit and before any of them.
 * Opaque runs come first in the list and see-through ones after, with opaqueRuns marking the
 * border. Clear empties the queues for the next frame.
 */
#include "platform/render/gl/GlMeshPass.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstring>

#include <glm/geometric.hpp>

#include "platform/base/Assert.h"
#include "platform/render/gl/GlShaderSources.h"

namespace sa::render::gl {
namespace {

constexpr std::uint32_t FlagOutline = 1;
constexpr std::uint32_t FlagCaster = 2;
constexpr std::uint32_t FlagMirrored = 4;
// Outside the view but casting a shadow into it: drawn in the shadow pass only.
constexpr std::uint32_t FlagShadowOnly = 8;
// The flags sit below the mesh index in a 32-bit group, which leaves 28 bits for the index.
// Another flag needs a larger FlagBits, or it would run into the index.
constexpr int FlagBits = 4;

// The first instance attribute location; see the mesh shaders.
constexpr GLuint InstanceLocation = 4;
// Four model columns, three normal matrix columns and three colours take locations 4 to 13.
// DrawRun spells these numbers out, so the two must change together.
constexpr GLuint InstanceLocations = 10;

void CopyColor(float* out, Color c) {
  out[0] = c.r;
  out[1] = c.g;
  out[2] = c.b;
  out[3] = c.a;
}

// A depth sorts far to near when its bits are flipped: positive floats order like their bits.
std::uint64_t FarFirst(float depth) {
  // Negative floats order backwards by their bits, so depths behind the camera are raised to zero.
  const float clamped = std::max(depth, 0.0f);
  // 1.0 is 0x3F800000 and 2.0 is 0x40000000; flipped they are 0xC07FFFFF and 0xBFFFFFFF, so 2.0
  // sorts first. The mask drops the upper 32 bits, which the flip also sets and which would spoil
  // the combined key.
  return ~static_cast<std::uint64_t>(std::bit_cast<std::uint32_t>(clamped)) & 0xFFFFFFFFull;
}

}  // namespace

Result<std::unique_ptr<GlMeshPass>> GlMeshPass::Create() {
  auto soft =
      GlProgram::Create("mesh", shaders::MeshVertex, shaders::MeshFragment, "#define SOFT_SHADOWS 1\n");
  SA_RETURN_IF_ERROR(soft);
  auto hard = GlProgram::Create("mesh", shaders::MeshVertex, shaders::MeshFragment);
  SA_RETURN_IF_ERROR(hard);
  auto outline = GlProgram::Create("outline", shaders::OutlineVertex, shaders::OutlineFragment);
  SA_RETURN_IF_ERROR(outline);
  auto shadow = GlProgram::Create("shadow", shaders::ShadowVertex, shaders::ShadowFragment);
  SA_RETURN_IF_ERROR(shadow);
  return std::unique_ptr<GlMeshPass>(new GlMeshPass(std::move(soft).Value(), std::move(hard).Value(),
                                                    std::move(outline).Value(), std::move(shadow).Value()));
}

GlMeshPass::GlMeshPass(GlProgram softLit, GlProgram hardLit, GlProgram outline, GlProgram shadow)
    : softLit(std::move(softLit)),
      hardLit(std::move(hardLit)),
      outline(std::move(outline)),
      shadow(std::move(shadow)) {
  records.reserve(1024);
  recordFlags.reserve(1024);
  opaque.reserve(1024);
  transparent.reserve(256);
  upload.reserve(1024);
  runs.reserve(256);
}

GlMeshPass::~GlMeshPass() {
  for (const GpuMesh& mesh : meshes) {
    glDeleteVertexArrays(1, &mesh.vao);
    glDeleteBuffers(1, &mesh.vertexBuffer);
    glDeleteBuffers(1, &mesh.indexBuffer);
  }
}

void GlMeshPass::AddMesh(MeshId id, const MeshData& data) {
  if (id.index >= meshes.size()) meshes.resize(id.index + 1);
  GpuMesh& mesh = meshes[id.index];
  SA_ASSERT(mesh.vao == 0, "render: a mesh slot was reused before it was freed");
  // Faces meeting at a corner share one vertex here: the shaders derive the face normal per
  // pixel, so only position, outline normal and colour tell vertices apart.
  std::vector<GpuVertex> unique;
  std::vector<std::uint32_t> remap(data.vertices.size());
  std::vector<std::uint32_t> order(data.vertices.size());
  std::vector<GpuVertex> all(data.vertices.size());
  for (std::size_t i = 0; i < data.vertices.size(); ++i) {
    const MeshVertex& v = data.vertices[i];
    all[i] = {{v.position.x, v.position.y, v.position.z},
              {v.outlineNormal.x, v.outlineNormal.y, v.outlineNormal.z},
              {v.color.r, v.color.g, v.color.b, v.color.a}};
    order[i] = static_cast<std::uint32_t>(i);
  }
  auto less = [&](std::uint32_t a, std::uint32_t b) {
    // Any consistent order will do, since sorting only has to bring equal vertices together.
    // Comparing bytes keeps 0.0 and -0.0 apart, which costs a shared vertex but does not change
    // the shape.
    return std::memcmp(&all[a], &all[b], sizeof(GpuVertex)) < 0;
  };
  std::sort(order.begin(), order.end(), less);
  for (std::size_t i = 0; i < order.size(); ++i) {
    // In sorted order a vertex is new only if it is greater than the one before. For input A, B, A
    // with A sorting first, unique becomes A, B and remap becomes 0, 1, 0.
    if (i == 0 || less(order[i - 1], order[i])) unique.push_back(all[order[i]]);
    remap[order[i]] = static_cast<std::uint32_t>(unique.size() - 1);
  }
  std::vector<std::uint32_t> indices(data.indices.size());
  for (std::size_t i = 0; i < indices.size(); ++i) indices[i] = remap[data.indices[i]];
  // A box's centre and the farthest corner from it: loose, but cheap and never too small.
  Vec3 lo{0, 0, 0}, hi{0, 0, 0};
  for (std::size_t i = 0; i < data.vertices.size(); ++i) {
    // The first vertex replaces the zero start value; otherwise the box would always include the
    // origin.
    lo = i == 0 ? data.vertices[i].position : glm::min(lo, data.vertices[i].position);
    hi = i == 0 ? data.vertices[i].position : glm::max(hi, data.vertices[i].position);
  }
  mesh.centre = (lo + hi) * 0.5f;
  // A box from (0, 0, 0) to (2, 2, 1) has a diagonal of 3, so the radius is 1.5.
  mesh.radius = glm::length(hi - lo) * 0.5f;

  glGenVertexArrays(1, &mesh.vao);
  glGenBuffers(1, &mesh.vertexBuffer);
  glGenBuffers(1, &mesh.indexBuffer);
  glBindVertexArray(mesh.vao);
  glBindBuffer(GL_ARRAY_BUFFER, mesh.vertexBuffer);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(unique.size() * sizeof(GpuVertex)), unique.data(),
               GL_STATIC_DRAW);
  const auto stride = static_cast<GLsizei>(sizeof(GpuVertex));
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(offsetof(GpuVertex, position)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 3, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(offsetof(GpuVertex, outlineNormal)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(offsetof(GpuVertex, color)));
  // Divisor 1 advances these attributes once per instance. Their pointers are left to DrawRun,
  // because they depend on where a run starts in the instance buffer.
  for (GLuint i = 0; i < InstanceLocations; ++i) {
    glEnableVertexAttribArray(InstanceLocation + i);
    glVertexAttribDivisor(InstanceLocation + i, 1);
  }
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.indexBuffer);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
               indices.data(), GL_STATIC_DRAW);
  glBindVertexArray(0);
  mesh.indexCount = static_cast<GLsizei>(indices.size());
}

void GlMeshPass::RemoveMesh(MeshId id) {
  GpuMesh& mesh = meshes[id.index];
  glDeleteVertexArrays(1, &mesh.vao);
  glDeleteBuffers(1, &mesh.vertexBuffer);
  glDeleteBuffers(1, &mesh.indexBuffer);
  // A zero vao marks the slot as free for AddMesh, and the destructor may pass it on because GL
  // ignores deleting name 0. Runs find meshes by index, so none that are still to be drawn may use
  // this one.
  mesh = {};
}

void GlMeshPass::Submit(MeshId mesh, const Mat4& model, const Material& material, const GlFrame& frame) {
  const GpuMesh& gpu = meshes[mesh.index];
  const Vec3 centre(model * Vec4(gpu.centre, 1));
  const float scale =
      std::max({glm::length(Vec3(model[0])), glm::length(Vec3(model[1])), glm::length(Vec3(model[2]))});
  // The largest axis scale keeps the sphere big enough: scales 1, 3 and 2 turn radius 1.5 into
  // 4.5.
  const float radius = gpu.radius * scale;
  const bool seen = GlFrame::SphereInside(frame.viewPlanes, centre, radius);
  const bool casts =
      material.castShadows && frame.shadows && GlFrame::SphereInside(frame.shadowPlanes, centre, radius);
  if (!seen && !casts) return;

  Instance instance;
  std::memcpy(instance.model, &model[0][0], sizeof instance.model);
  // The cofactor matrix carries normals through any scale without an inverse; a mirroring model
  // matrix flips it, and flips which side of each triangle faces the camera.
  const glm::mat3 m(model);
  const bool mirrored = glm::determinant(m) < 0;
  // For scale (2, 1, 1) this gives the diagonal (1, 2, 2), the inverse transpose times the
  // determinant. Directions are right but lengths are not kept.
  glm::mat3 normalMatrix(glm::cross(m[1], m[2]), glm::cross(m[2], m[0]), glm::cross(m[0], m[1]));
  if (mirrored) normalMatrix = -normalMatrix;
  std::memcpy(instance.normalMatrix, &normalMatrix[0][0], sizeof instance.normalMatrix);
  CopyColor(instance.color, material.color);
  CopyColor(instance.emission, material.emission);
  // The fourth component of emission and outline is reused, for shadow receiving here and the
  // width below, so both writes must follow CopyColor.
  instance.emission[3] = material.receiveShadows ? 1.0f : 0.0f;
  CopyColor(instance.outline, material.outlineColor);
  instance.outline[3] = material.outlineWidth;

  // An unseen caster gets 2 + 8 = 10: drawn into the shadow map, skipped by the lit passes and
  // given no outline.
  const std::uint32_t flags = (material.outline && seen ? FlagOutline : 0) | (casts ? FlagCaster : 0) |
                              (mirrored ? FlagMirrored : 0) | (seen ? 0 : FlagShadowOnly);
  const auto record = static_cast<std::uint32_t>(records.size());
  records.push_back(instance);
  recordFlags.push_back(flags);
  if (casts) ++casters;
  const float depth = glm::dot(Vec3(model[3]) - frame.camera.position, frame.cameraForward);
  // Mesh 5 with flags 2 gives 5 * 16 + 2 = 82.
  const std::uint64_t group = static_cast<std::uint64_t>(mesh.index) << FlagBits | flags;
  if (material.color.a < 1) {
    // Blending needs far to near across all meshes, so depth takes the high half of the key and
    // the group only settles equal depths.
    transparent.push_back({FarFirst(depth) << 32 | group, record});
  } else {
    // Near to far inside each group, so the depth test rejects hidden pixels before shading.
    opaque.push_back({group << 32 | (~FarFirst(depth) & 0xFFFFFFFFull), record});
  }
}

// The list is recognised by its address, so order has to be the opaque member itself and not a
// copy. The value of first is the number of instances already in upload.
void GlMeshPass::BuildRuns(const std::vector<Draw>& order, std::uint32_t first) {
  const std::size_t firstRun = runs.size();
  for (std::size_t i = 0; i < order.size(); ++i) {
    // Opaque keys carry the group in the high half, see-through ones in the low half.
    const std::uint64_t group = &order == &opaque ? order[i].key >> 32 : order[i].key & 0xFFFFFFFFull;
    const auto mesh = static_cast<std::uint32_t>(group >> FlagBits);
    const std::uint32_t flags = recordFlags[order[i].record];
    const auto at = first + static_cast<std::uint32_t>(i);
    // Only neighbours merge, so see-through draws keep their depth order. Three draws of mesh 5
    // followed by one of mesh 7, with equal flags, give runs starting at 0 and 3 with counts 3 and
    // 1. The firstRun test stops a see-through draw from joining the last opaque run.
    if (runs.size() > firstRun && runs.back().mesh == mesh && runs.back().flags == flags) {
      ++runs.back().count;
    } else {
      runs.push_back({mesh, flags, at, 1});
    }
    upload.push_back(records[order[i].record]);
  }
}

void GlMeshPass::Prepare() {
  auto byKey = [](const Draw& a, const Draw& b) {
    // The record number breaks ties, since std::sort may otherwise swap equal keys from frame to
    // frame.
    return a.key < b.key || (a.key == b.key && a.record < b.record);
  };
  std::sort(opaque.begin(), opaque.end(), byKey);
  std::sort(transparent.begin(), transparent.end(), byKey);
  upload.clear();
  runs.clear();
  BuildRuns(opaque, 0);
  opaqueRuns = runs.size();
  BuildRuns(transparent, static_cast<std::uint32_t>(opaque.size()));
  instanceBuffer.Upload(upload.data(), upload.size() * sizeof(Instance));
}

void GlMeshPass::DrawRun(const Run& run, const GlFrame& frame) {
  const GpuMesh& mesh = meshes[run.mesh];
  // Our faces wind clockwise on screen: the world is left-handed and the view flips it.
  glFrontFace(run.flags & FlagMirrored ? GL_CCW : GL_CW);
  glBindVertexArray(mesh.vao);
  instanceBuffer.Bind();
  const auto stride = static_cast<GLsizei>(sizeof(Instance));
  // The run is selected by shifting the pointers, so the draw call can count instances from zero.
  // They are set again for each run because every mesh has its own vertex array object, which
  // remembers the offsets of its last draw.
  const std::size_t base = static_cast<std::size_t>(run.first) * sizeof(Instance);
  auto pointer = [&](GLuint location, GLint components, std::size_t offset) {
    glVertexAttribPointer(location, components, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(base + offset));
  };
  for (GLuint column = 0; column < 4; ++column) {
    pointer(4 + column, 4, offsetof(Instance, model) + column * 4 * sizeof(float));
  }
  for (GLuint column = 0; column < 3; ++column) {
    pointer(8 + column, 3, offsetof(Instance, normalMatrix) + column * 3 * sizeof(float));
  }
  pointer(11, 4, offsetof(Instance, color));
  pointer(12, 4, offsetof(Instance, emission));
  pointer(13, 4, offsetof(Instance, outline));
  glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr,
                          static_cast<GLsizei>(run.count));
  ++frame.stats->drawCalls;
}

// Walks opaque and see-through runs alike, including those outside the view. The caller must
// already have bound the shadow map as the target, as this sets neither framebuffer nor viewport.
void GlMeshPass::DrawShadowCasters(const GlFrame& frame, const GlShadowMap& shadowMap) {
  shadow.Use();
  glUniformMatrix4fv(shadow.Uniform("uLightViewProjection"), 1, GL_FALSE,
                     &shadowMap.LightViewProjection()[0][0]);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDisable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  // Slope-scaled offset keeps lit faces from shadowing themselves (acne).
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(1.5f, 2.0f);
  for (const Run& run : runs) {
    if (run.flags & FlagCaster) DrawRun(run, frame);
  }
  glDisable(GL_POLYGON_OFFSET_FILL);
}

void GlMeshPass::UseLit(const GlFrame& frame, const GlShadowMap* shadowMap) {
  const Lighting& light = *frame.lighting;
  const GlProgram& lit = light.shadowFilter == ShadowFilter::Soft ? softLit : hardLit;
  lit.Use();
  glUniformMatrix4fv(lit.Uniform("uViewProjection"), 1, GL_FALSE, &frame.viewProjection[0][0]);
  // The shader wants the direction towards the sun, hence the minus; a zero direction cannot be
  // normalised and counts as straight overhead.
  const Vec3 toSun =
      glm::length(light.sunDirection) > 1e-6f ? -glm::normalize(light.sunDirection) : Vec3{0, 1, 0};
  glUniform3f(lit.Uniform("uToSun"), toSun.x, toSun.y, toSun.z);
  const Color sun = light.sunColor;
  glUniform3f(lit.Uniform("uSunColor"), sun.r * light.sunIntensity, sun.g * light.sunIntensity,
              sun.b * light.sunIntensity);
  glUniform3f(lit.Uniform("uAmbientSky"), light.ambientSky.r, light.ambientSky.g, light.ambientSky.b);
  glUniform3f(lit.Uniform("uAmbientGround"), light.ambientGround.r, light.ambientGround.g,
              light.ambientGround.b);
  glUniform3f(lit.Uniform("uCameraPosition"), frame.camera.position.x, frame.camera.position.y,
              frame.camera.position.z);
  glUniform3f(lit.Uniform("uFogColor"), light.skyHorizon.r, light.skyHorizon.g, light.skyHorizon.b);
  const bool fog = light.fogEnd > light.fogStart;
  // Sends the inverse of the fog range: 50 to 150 gives 0.01. An empty or reversed range gives 0,
  // which avoids dividing by zero.
  glUniform2f(lit.Uniform("uFog"), light.fogStart, fog ? 1.0f / (light.fogEnd - light.fogStart) : 0.0f);
  // A null shadow map is allowed: strength becomes 0, the matrix is the identity and no texture is
  // bound.
  glUniform1f(lit.Uniform("uShadowStrength"), shadowMap ? light.shadowStrength : 0.0f);
  glUniform1i(lit.Uniform("uShadowMap"), 1);
  glActiveTexture(GL_TEXTURE1);
  const Mat4 noShadow(1.0f);
  glUniformMatrix4fv(lit.Uniform("uShadowMatrix"), 1, GL_FALSE,
                     shadowMap ? &shadowMap->ShadowMatrix()[0][0] : &noShadow[0][0]);
  if (shadowMap) {
    glBindTexture(GL_TEXTURE_2D, shadowMap->Texture());
    glUniform1f(lit.Uniform("uShadowNormalOffset"), shadowMap->TexelWorldSize() * 1.5f);
    glUniform2f(lit.Uniform("uShadowTexel"), shadowMap->TexelSize(), shadowMap->TexelSize());
  }
  glActiveTexture(GL_TEXTURE0);
}

void GlMeshPass::DrawOpaque(const GlFrame& frame, const GlShadowMap* shadowMap) {
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  UseLit(frame, shadowMap);
  for (std::size_t i = 0; i < opaqueRuns; ++i) {
    if (!(runs[i].flags & FlagShadowOnly)) DrawRun(runs[i], frame);
  }

  // Outlines: the back faces of a hull pushed out in screen space show only around the edges.
  bool any = false;
  for (const Run& run : runs) any = any || (run.flags & FlagOutline);
  if (!any) return;
  outline.Use();
  glUniformMatrix4fv(outline.Uniform("uViewProjection"), 1, GL_FALSE, &frame.viewProjection[0][0]);
  glUniform2f(outline.Uniform("uViewportPixels"), static_cast<float>(frame.worldViewport.width),
              static_cast<float>(frame.worldViewport.height));
  glUniform1f(outline.Uniform("uPixelsPerLogical"), frame.pixelsPerLogical);
  glCullFace(GL_FRONT);
  // Covers see-through runs as well. FlagOutline is set only on visible instances, so
  // FlagShadowOnly needs no check.
  for (const Run& run : runs) {
    if (run.flags & FlagOutline) DrawRun(run, frame);
  }
  glCullFace(GL_BACK);
}

void GlMeshPass::DrawTransparent(const GlFrame& frame, const GlShadowMap* shadowMap) {
  if (opaqueRuns == runs.size()) return;
  glEnable(GL_DEPTH_TEST);
  // Surfaces behind this one may still have to blend, so depth is tested but not written.
  // DrawOpaque should run first to fill the depth buffer and set the depth function.
  glDepthMask(GL_FALSE);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  UseLit(frame, shadowMap);
  for (std::size_t i = opaqueRuns; i < runs.size(); ++i) {
    if (!(runs[i].flags & FlagShadowOnly)) DrawRun(runs[i], frame);
  }
  glDepthMask(GL_TRUE);
}

// Leaves runs and upload as they are; the next Prepare rebuilds them. Uploaded meshes stay too,
// until RemoveMesh or the destructor.
void GlMeshPass::Clear() {
  records.clear();
  recordFlags.clear();
  opaque.clear();
  transparent.clear();
  casters = 0;
}

}  // namespace sa::render::gl
