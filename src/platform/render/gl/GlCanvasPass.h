#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "platform/base/Result.h"
#include "platform/render/CameraView.h"
#include "platform/render/DrawItems.h"
#include "platform/render/FontLibrary.h"
#include "platform/render/gl/GlFrame.h"
#include "platform/render/gl/GlGlyphAtlas.h"
#include "platform/render/gl/GlProgram.h"
#include "platform/render/gl/GlStreamBuffer.h"

namespace sa::render::gl {

/// The 2D interface in logical screen pixels: shapes drawn as antialiased distance fields and
/// texts from the glyph atlas, all in one batch in submission order.
class GlCanvasPass {
 public:
  static Result<std::unique_ptr<GlCanvasPass>> Create(const FontLibrary& fonts);
  ~GlCanvasPass();
  GlCanvasPass(const GlCanvasPass&) = delete;
  GlCanvasPass& operator=(const GlCanvasPass&) = delete;

  /// Starts a frame whose target has `pixelsPerLogical` pixels per logical pixel.
  void BeginFrame(float pixelsPerLogical);
  void AddRoundedRect(const Rect& rect, float cornerRadius, Color color);
  void AddRing(Vec2 centre, float radius, float thickness, Color color);
  void AddPolygon(std::span<const Vec2> points, Color color);
  void AddText(std::string_view text, Vec2 boxBottomLeft, const TextStyle& style);
  /// Draws the batch into the canvas viewport.
  void Draw(const GlFrame& frame);
  void Clear();

 private:
  struct Vertex {
    float position[2];
    float local[2];
    float shape[4];
    float color[4];
    float kind;
  };
  GlCanvasPass(GlProgram program, const FontLibrary& fonts);
  void AddQuad(Vec2 min, Vec2 max, Vec2 localMin, Vec2 localMax, const float (&shape)[4], Color color,
               float kind);

  GlProgram program;
  const FontLibrary& fonts;
  GlGlyphAtlas atlas;
  GLuint vao = 0;
  GlStreamBuffer vertexBuffer{GL_ARRAY_BUFFER};
  GlStreamBuffer indexBuffer{GL_ELEMENT_ARRAY_BUFFER};
  std::vector<Vertex> vertices;
  std::vector<std::uint32_t> indices;
  float pixelsPerLogical = 1;
};

}  // namespace sa::render::gl
