/*
 * Paints the sky gradient behind the scene with one triangle and no vertex buffers. Draw passes
 * the camera basis, view extents and three sky colours as uniforms, and relies on the depth
 * already in the framebuffer to keep nearer surfaces visible.
 */
#include "platform/render/gl/GlSky.h"

#include "platform/render/gl/GlShaderSources.h"

namespace sa::render::gl {

Result<std::unique_ptr<GlSky>> GlSky::Create() {
  auto program = GlProgram::Create("sky", shaders::SkyVertex, shaders::SkyFragment);
  SA_RETURN_IF_ERROR(program);
  return std::unique_ptr<GlSky>(new GlSky(std::move(program).Value()));
}

// The core profile needs a bound vertex array even when the shader makes its own vertices.
GlSky::GlSky(GlProgram program) : program(std::move(program)) { glGenVertexArrays(1, &vao); }

GlSky::~GlSky() { glDeleteVertexArrays(1, &vao); }

void GlSky::Draw(const GlFrame& frame) {
  const Lighting& light = *frame.lighting;
  glEnable(GL_DEPTH_TEST);
  // Accepts equality too: a fragment at depth 1.0 passes against a buffer cleared to 1.0, which
  // GL_LESS would reject. This comparison stays set after Draw returns.
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  program.Use();
  glUniform3f(program.Uniform("uForward"), frame.cameraForward.x, frame.cameraForward.y,
              frame.cameraForward.z);
  glUniform3f(program.Uniform("uRight"), frame.cameraRight.x, frame.cameraRight.y, frame.cameraRight.z);
  glUniform3f(program.Uniform("uUp"), frame.cameraUp.x, frame.cameraUp.y, frame.cameraUp.z);
  glUniform2f(program.Uniform("uTanHalf"), frame.tanHalf.x, frame.tanHalf.y);
  glUniform3f(program.Uniform("uSkyTop"), light.skyTop.r, light.skyTop.g, light.skyTop.b);
  glUniform3f(program.Uniform("uSkyHorizon"), light.skyHorizon.r, light.skyHorizon.g, light.skyHorizon.b);
  glUniform3f(program.Uniform("uSkyBelow"), light.skyBelow.r, light.skyBelow.g, light.skyBelow.b);
  glBindVertexArray(vao);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  ++frame.stats->drawCalls;
  // Depth writes go back on for later passes and depth clears, which both obey this mask.
  glDepthMask(GL_TRUE);
}

}  // namespace sa::render::gl
