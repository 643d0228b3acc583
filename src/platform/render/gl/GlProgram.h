#pragma once
#include <epoxy/gl.h>

#include <string>
#include <string_view>

#include "platform/base/Result.h"

namespace sa::render::gl {

/// A linked GLSL program; owns the GL object.
class GlProgram {
 public:
  /// Compiles and links; `defines` ("#define X 1\n" lines) go after each stage's #version line.
  /// The error names the program and carries the driver's log.
  static Result<GlProgram> Create(std::string_view name, const char* vertexSource, const char* fragmentSource,
                                  std::string_view defines = {});
  GlProgram() = default;
  GlProgram(GlProgram&& other) noexcept;
  GlProgram& operator=(GlProgram&& other) noexcept;
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;
  ~GlProgram();

  void Use() const { glUseProgram(id); }
  /// Location of a uniform (−1 when the driver optimised it away, which GL then ignores).
  GLint Uniform(const char* name) const { return glGetUniformLocation(id, name); }
  GLuint Id() const { return id; }

 private:
  explicit GlProgram(GLuint id) : id(id) {}
  GLuint id = 0;
};

}  // namespace sa::render::gl
