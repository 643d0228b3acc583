#pragma once
#include <epoxy/gl.h>

#include <cstddef>

namespace sa::render::gl {

/// A GL buffer refilled every frame. Uploads orphan the old storage so the driver never waits
/// for last frame's draws; capacity only grows.
class GlStreamBuffer {
 public:
  explicit GlStreamBuffer(GLenum target);
  ~GlStreamBuffer();
  GlStreamBuffer(const GlStreamBuffer&) = delete;
  GlStreamBuffer& operator=(const GlStreamBuffer&) = delete;

  /// Binds the buffer and replaces its contents with `bytes` bytes of `data`.
  void Upload(const void* data, std::size_t bytes);
  void Bind() const { glBindBuffer(target, id); }
  GLuint Id() const { return id; }

 private:
  GLenum target;
  GLuint id = 0;
  std::size_t capacity = 0;
};

}  // namespace sa::render::gl
