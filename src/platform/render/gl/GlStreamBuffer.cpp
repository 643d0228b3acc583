#include "platform/render/gl/GlStreamBuffer.h"

namespace sa::render::gl {

GlStreamBuffer::GlStreamBuffer(GLenum target) : target(target) { glGenBuffers(1, &id); }

GlStreamBuffer::~GlStreamBuffer() { glDeleteBuffers(1, &id); }

void GlStreamBuffer::Upload(const void* data, std::size_t bytes) {
  glBindBuffer(target, id);
  if (bytes > capacity) {
    // Headroom so a slowly growing frame does not reallocate every frame.
    capacity = bytes + bytes / 2 + 4096;
  }
  glBufferData(target, static_cast<GLsizeiptr>(capacity), nullptr, GL_STREAM_DRAW);
  if (bytes > 0) glBufferSubData(target, 0, static_cast<GLsizeiptr>(bytes), data);
}

}  // namespace sa::render::gl
