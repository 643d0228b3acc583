#pragma once
#include <epoxy/gl.h>

#include <cstdint>
#include <unordered_map>

#include "platform/render/DrawItems.h"
#include "platform/render/FontLibrary.h"

namespace sa::render::gl {

/// Where a cached glyph sits in the atlas and how it is placed against the pen.
struct AtlasGlyph {
  float u0 = 0, v0 = 0, u1 = 0, v1 = 0;  ///< texture coordinates, v0 at the glyph's top row
  int width = 0, height = 0;             ///< raster pixels
  int left = 0, top = 0;                 ///< raster pixels from pen and baseline (see GlyphBitmap)
  bool ink = false;                      ///< false for glyphs that draw nothing
};

/// One single-channel texture caching every glyph rasterised so far, by weight, raster size and
/// code point, packed in shelves. When it fills up, it starts over at the next frame.
class GlGlyphAtlas {
 public:
  explicit GlGlyphAtlas(const FontLibrary& fonts, int edge = 2048);
  ~GlGlyphAtlas();
  GlGlyphAtlas(const GlGlyphAtlas&) = delete;
  GlGlyphAtlas& operator=(const GlGlyphAtlas&) = delete;

  /// Empties the atlas if a glyph found no room during the last frame.
  void BeginFrame();
  /// The glyph, rasterised on first use; null when it has no ink or no room is left this frame.
  const AtlasGlyph* Find(char32_t codepoint, int rasterSize, FontWeight weight);
  GLuint Texture() const { return texture; }

 private:
  const FontLibrary& fonts;
  int edge;
  GLuint texture = 0;
  int shelfX = 0, shelfY = 0, shelfHeight = 0;
  bool full = false;
  GlyphBitmap scratch;
  std::unordered_map<std::uint64_t, AtlasGlyph> glyphs;
};

}  // namespace sa::render::gl
