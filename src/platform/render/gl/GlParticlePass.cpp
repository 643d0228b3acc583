/*
 * Draws the frame's particles as camera-facing quads in a single instanced call. Submit appends to
 * one CPU list, and Draw copies that whole list into the stream buffer and issues four strip
 * vertices per particle. The vertex array is recorded once in the constructor, so the attribute
 * layout there has to agree with the layout asserted below. Draw does not empty the list.
 */
#include "platform/render/gl/GlParticlePass.h"

#include <cstddef>

#include "platform/render/gl/GlShaderSources.h"

namespace sa::render::gl {

// Particles upload as they are: position and size in one vec4, colour in the next.
static_assert(sizeof(Particle) == 8 * sizeof(float) && offsetof(Particle, size) == 3 * sizeof(float) &&
                  offsetof(Particle, color) == 4 * sizeof(float),
              "Particle must stay eight packed floats");

Result<std::unique_ptr<GlParticlePass>> GlParticlePass::Create() {
  auto program = GlProgram::Create("particle", shaders::ParticleVertex, shaders::ParticleFragment);
  SA_RETURN_IF_ERROR(program);
  return std::unique_ptr<GlParticlePass>(new GlParticlePass(std::move(program).Value()));
}

GlParticlePass::GlParticlePass(GlProgram program) : program(std::move(program)) {
  particles.reserve(1024);
  // Unit quad centred on the origin, ordered for a triangle strip: the first three corners form
  // one triangle, the last three the other.
  const float corners[] = {-0.5f, -0.5f, 0.5f, -0.5f, -0.5f, 0.5f, 0.5f, 0.5f};
  glGenVertexArrays(1, &vao);
  glGenBuffers(1, &cornerBuffer);
  glBindVertexArray(vao);
  glBindBuffer(GL_ARRAY_BUFFER, cornerBuffer);
  glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
  // glVertexAttribPointer captures whichever buffer is bound at the call, so this bind must
  // precede attributes 1 and 2. Later uploads keep the same buffer name, which keeps the recorded
  // layout valid.
  instanceBuffer.Bind();
  const auto stride = static_cast<GLsizei>(sizeof(Particle));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, stride, nullptr);
  // A divisor of 1 advances the attribute once per particle, so all four corners read the same
  // values.
  glVertexAttribDivisor(1, 1);
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Particle, color)));
  glVertexAttribDivisor(2, 1);
  glBindVertexArray(0);
}

GlParticlePass::~GlParticlePass() {
  glDeleteBuffers(1, &cornerBuffer);
  glDeleteVertexArrays(1, &vao);
}

void GlParticlePass::Submit(std::span<const Particle> submitted) {
  particles.insert(particles.end(), submitted.begin(), submitted.end());
}

void GlParticlePass::Draw(const GlFrame& frame) {
  if (particles.empty()) return;
  instanceBuffer.Upload(particles.data(), particles.size() * sizeof(Particle));
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  // Alpha has its own factors so that coverage accumulates. Source alpha 0.5 over destination
  // alpha 1 gives 0.5 + 1 * 0.5 = 1, where the colour factors would give 0.25 + 0.5 = 0.75.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  program.Use();
  glUniformMatrix4fv(program.Uniform("uViewProjection"), 1, GL_FALSE, &frame.viewProjection[0][0]);
  glUniform3f(program.Uniform("uRight"), frame.cameraRight.x, frame.cameraRight.y, frame.cameraRight.z);
  glUniform3f(program.Uniform("uUp"), frame.cameraUp.x, frame.cameraUp.y, frame.cameraUp.z);
  glBindVertexArray(vao);
  glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(particles.size()));
  ++frame.stats->drawCalls;
  // The depth mask also governs depth clears, so leaving it off would stop a later glClear from
  // resetting depth.
  glDepthMask(GL_TRUE);
}

}  // namespace sa::render::gl
