#pragma once
#include <memory>

#include "platform/base/Result.h"
#include "platform/render/gl/GlFrame.h"
#include "platform/render/gl/GlProgram.h"

namespace sa::render::gl {

/// The background: a gradient by the view ray's elevation, horizon to zenith.
class GlSky {
 public:
  static Result<std::unique_ptr<GlSky>> Create();
  ~GlSky();
  GlSky(const GlSky&) = delete;
  GlSky& operator=(const GlSky&) = delete;

  /// Fills what the opaque world left uncovered in the bound viewport; writes no depth.
  void Draw(const GlFrame& frame);

 private:
  explicit GlSky(GlProgram program);
  GlProgram program;
  GLuint vao = 0;
};

}  // namespace sa::render::gl
