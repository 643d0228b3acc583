/*
 * Gathers particles from any number of Submit calls, draws them together in Draw, and starts over
 * at Clear, while the object owns the GL objects it draws with.
 */
#pragma once
#include <memory>
#include <span>
#include <vector>

#include "platform/base/Result.h"
#include "platform/render/DrawItems.h"
#include "platform/render/gl/GlFrame.h"
#include "platform/render/gl/GlProgram.h"
#include "platform/render/gl/GlStreamBuffer.h"

namespace sa::render::gl {

/// Particles as camera-facing squares, one instanced draw for the whole frame.
class GlParticlePass {
 public:
  static Result<std::unique_ptr<GlParticlePass>> Create();
  ~GlParticlePass();
  GlParticlePass(const GlParticlePass&) = delete;
  GlParticlePass& operator=(const GlParticlePass&) = delete;

  void Submit(std::span<const Particle> particles);
  void Draw(const GlFrame& frame);
  // Draw leaves the list as it is, so without this call the same particles would be drawn again
  // next frame.
  void Clear() { particles.clear(); }

 private:
  explicit GlParticlePass(GlProgram program);
  GlProgram program;
  GLuint vao = 0;
  GLuint cornerBuffer = 0;
  GlStreamBuffer instanceBuffer{GL_ARRAY_BUFFER};
  std::vector<Particle> particles;
};

}  // namespace sa::render::gl
