#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/base/Result.h"
#include "platform/render/DrawItems.h"
#include "platform/render/gl/GlFrame.h"
#include "platform/render/gl/GlProgram.h"
#include "platform/render/gl/GlStreamBuffer.h"

namespace sa::render::gl {

/// Camera-facing ribbons (line and trail renderers), built on the CPU as they are submitted and
/// drawn in one call, blended over the opaque world.
class GlLinePass {
 public:
  static Result<std::unique_ptr<GlLinePass>> Create();
  ~GlLinePass();
  GlLinePass(const GlLinePass&) = delete;
  GlLinePass& operator=(const GlLinePass&) = delete;

  /// Builds the ribbon of `line` as seen from the frame's camera.
  void Submit(const LineDef& line, const GlFrame& frame);
  void Draw(const GlFrame& frame);
  void Clear();

 private:
  struct Vertex {
    float position[3];
    float pattern[3];  ///< along (repeats), across [0, 1], inked fraction
    float color[4];
  };
  explicit GlLinePass(GlProgram program);
  GlProgram program;
  GLuint vao = 0;
  GlStreamBuffer vertexBuffer{GL_ARRAY_BUFFER};
  GlStreamBuffer indexBuffer{GL_ELEMENT_ARRAY_BUFFER};
  std::vector<Vertex> vertices;
  std::vector<std::uint32_t> indices;
  std::vector<std::uint32_t> overlayIndices;  ///< ribbons drawn over the world, without the depth test
};

}  // namespace sa::render::gl
