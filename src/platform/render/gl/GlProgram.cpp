/*
 * Builds GLSL programs from source text and manages the lifetime of the resulting GL object.
 * Create compiles both stages with the same defines, links them, and returns either a program that
 * owns its id or an error carrying the driver's log. Failure paths delete the GL objects made so
 * far, so an error leaves nothing for the caller to release. Id 0 marks an object that owns
 * nothing.
 */
#include "platform/render/gl/GlProgram.h"

#include <utility>
#include <vector>

namespace sa::render::gl {
namespace {

std::string ShaderLog(GLuint shader) {
  // GL counts the terminating null in this length and reports 0 when there is no log. The buffer
  // therefore holds at least one zeroed char, and an absent log reads as an empty string.
  GLint length = 0;
  glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
  std::vector<char> log(static_cast<std::size_t>(length > 1 ? length : 1));
  glGetShaderInfoLog(shader, static_cast<GLsizei>(log.size()), nullptr, log.data());
  return log.data();
}

std::string ProgramLog(GLuint program) {
  GLint length = 0;
  glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
  std::vector<char> log(static_cast<std::size_t>(length > 1 ? length : 1));
  glGetProgramInfoLog(program, static_cast<GLsizei>(log.size()), nullptr, log.data());
  return log.data();
}

Result<GLuint> Compile(std::string_view name, GLenum stage, const char* source, std::string_view defines) {
  // GLSL wants #version first, so the defines go right after its line.
  std::string text = source;
  // With "#version 330\n" the newline is at index 12, so the defines go in at 13. A source without
  // any newline gets them appended at its end.
  const std::size_t versionEnd = text.find('\n');
  text.insert(versionEnd == std::string::npos ? text.size() : versionEnd + 1, defines);
  const char* full = text.c_str();
  const GLuint shader = glCreateShader(stage);
  glShaderSource(shader, 1, &full, nullptr);
  glCompileShader(shader);
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok != GL_TRUE) {
    // The log belongs to the shader object, so it is copied out before the delete.
    const std::string log = ShaderLog(shader);
    glDeleteShader(shader);
    return Error{"render: shader '" + std::string(name) + "' (" +
                 (stage == GL_VERTEX_SHADER ? "vertex" : "fragment") + ") does not compile: " + log};
  }
  return shader;
}

}  // namespace

Result<GlProgram> GlProgram::Create(std::string_view name, const char* vertexSource,
                                    const char* fragmentSource, std::string_view defines) {
  auto vertex = Compile(name, GL_VERTEX_SHADER, vertexSource, defines);
  SA_RETURN_IF_ERROR(vertex);
  auto fragment = Compile(name, GL_FRAGMENT_SHADER, fragmentSource, defines);
  if (!fragment) {
    // The vertex stage already compiled and no program holds it yet, so it has to be released
    // here.
    glDeleteShader(vertex.Value());
    return fragment.GetError();
  }
  const GLuint program = glCreateProgram();
  glAttachShader(program, vertex.Value());
  glAttachShader(program, fragment.Value());
  glLinkProgram(program);
  // A linked program keeps what it needs; the shader objects can go.
  glDetachShader(program, vertex.Value());
  glDetachShader(program, fragment.Value());
  glDeleteShader(vertex.Value());
  glDeleteShader(fragment.Value());
  GLint ok = GL_FALSE;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (ok != GL_TRUE) {
    const std::string log = ProgramLog(program);
    glDeleteProgram(program);
    return Error{"render: shader '" + std::string(name) + "' does not link: " + log};
  }
  return GlProgram(program);
}

// Zeroing the source leaves one owner, so the moved-from destructor deletes nothing.
GlProgram::GlProgram(GlProgram&& other) noexcept : id(std::exchange(other.id, 0)) {}

GlProgram& GlProgram::operator=(GlProgram&& other) noexcept {
  // Without this check, a self-move would delete the program that the object still refers to.
  if (this != &other) {
    if (id) glDeleteProgram(id);
    id = std::exchange(other.id, 0);
  }
  return *this;
}

GlProgram::~GlProgram() {
  if (id) glDeleteProgram(id);
}

}  // namespace sa::render::gl
