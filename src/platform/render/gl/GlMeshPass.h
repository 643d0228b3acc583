#pragma once
#include <epoxy/gl.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/base/Result.h"
#include "platform/render/Material.h"
#include "platform/render/MeshData.h"
#include "platform/render/gl/GlFrame.h"
#include "platform/render/gl/GlProgram.h"
#include "platform/render/gl/GlShadowMap.h"
#include "platform/render/gl/GlStreamBuffer.h"

namespace sa::render::gl {

/// Uploaded meshes and the frame's mesh draws: collected, grouped by mesh, and drawn instanced in
/// the shadow, opaque, outline and see-through passes.
class GlMeshPass {
 public:
  /// Compiles the mesh (soft and hard shadowed), outline and shadow programs.
  static Result<std::unique_ptr<GlMeshPass>> Create();
  ~GlMeshPass();
  GlMeshPass(const GlMeshPass&) = delete;
  GlMeshPass& operator=(const GlMeshPass&) = delete;

  void AddMesh(MeshId id, const MeshData& mesh);
  void RemoveMesh(MeshId id);

  /// Records one draw for this frame; draws neither seen nor casting a shadow seen are dropped.
  void Submit(MeshId mesh, const Mat4& model, const Material& material, const GlFrame& frame);
  /// Sorts the frame's draws and uploads their instance data; call once before the passes.
  void Prepare();
  /// True when some draw casts a shadow.
  bool HasShadowCasters() const { return casters > 0; }
  /// Depth of every caster into the bound shadow map.
  void DrawShadowCasters(const GlFrame& frame, const GlShadowMap& shadowMap);
  /// Opaque meshes, then outlines; `shadowMap` null when no shadow was drawn this frame.
  void DrawOpaque(const GlFrame& frame, const GlShadowMap* shadowMap);
  /// See-through meshes, far to near, without depth writes.
  void DrawTransparent(const GlFrame& frame, const GlShadowMap* shadowMap);
  /// Forgets the frame's draws (capacity is kept).
  void Clear();

 private:
  struct GpuMesh {
    GLuint vao = 0, vertexBuffer = 0, indexBuffer = 0;
    GLsizei indexCount = 0;
    Vec3 centre{0, 0, 0};  ///< model-space bounding sphere, for culling
    float radius = 0;
  };
  struct GpuVertex {
    float position[3];
    float outlineNormal[3];
    float color[4];
  };
  struct Instance {
    float model[16];
    float normalMatrix[9];
    float color[4];
    float emission[4];
    float outline[4];
  };
  struct Draw {
    std::uint64_t key;
    std::uint32_t record;
  };
  struct Run {
    std::uint32_t mesh;
    std::uint32_t flags;
    std::uint32_t first;
    std::uint32_t count;
  };

  GlMeshPass(GlProgram softLit, GlProgram hardLit, GlProgram outline, GlProgram shadow);
  void UseLit(const GlFrame& frame, const GlShadowMap* shadowMap);
  void DrawRun(const Run& run, const GlFrame& frame);
  void BuildRuns(const std::vector<Draw>& order, std::uint32_t first);

  GlProgram softLit;
  GlProgram hardLit;
  GlProgram outline;
  GlProgram shadow;
  GlStreamBuffer instanceBuffer{GL_ARRAY_BUFFER};
  std::vector<GpuMesh> meshes;
  std::vector<Instance> records;
  std::vector<std::uint32_t> recordFlags;
  std::vector<Draw> opaque;
  std::vector<Draw> transparent;
  std::vector<Instance> upload;
  std::vector<Run> runs;
  std::size_t opaqueRuns = 0;
  int casters = 0;
};

}  // namespace sa::render::gl
