/*
 * Rasterises glyphs on demand and packs them left to right into rows, called shelves, of one
 * texture. Find answers from the map first, and otherwise rasterises, places and uploads the
 * glyph. Running out of room only sets a flag; the next BeginFrame does the emptying, so texture
 * coordinates handed out during a frame stay valid until it ends.
 */
#include "platform/render/gl/GlGlyphAtlas.h"

#include <algorithm>
#include <vector>

#include "platform/log/Log.h"

namespace sa::render::gl {
namespace {

// Glyphs keep a transparent border so bilinear sampling never bleeds a neighbour in.
constexpr int Padding = 1;

}  // namespace

GlGlyphAtlas::GlGlyphAtlas(const FontLibrary& fonts, int edge) : fonts(fonts), edge(edge) {
  glyphs.reserve(1024);
  scratch.coverage.reserve(256 * 256);
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  const std::vector<std::uint8_t> clear(static_cast<std::size_t>(edge) * edge, 0);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, edge, edge, 0, GL_RED, GL_UNSIGNED_BYTE, clear.data());
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

GlGlyphAtlas::~GlGlyphAtlas() { glDeleteTextures(1, &texture); }

void GlGlyphAtlas::BeginFrame() {
  if (!full) return;
  // Old texels may stay: nothing refers to them once the cache is empty, and padding is
  // rewritten with each new glyph.
  log::Info("render: glyph atlas full; starting it over");
  glyphs.clear();
  shelfX = shelfY = shelfHeight = 0;
  full = false;
}

const AtlasGlyph* GlGlyphAtlas::Find(char32_t codepoint, int rasterSize, FontWeight weight) {
  // The code point fills the low 32 bits, the raster size starts at bit 32 and bold is bit 63. A
  // regular 'A' at size 24 has the key 0x1800000041.
  const std::uint64_t key = static_cast<std::uint64_t>(codepoint) |
                            static_cast<std::uint64_t>(rasterSize) << 32 |
                            (weight == FontWeight::Bold ? 1ull << 63 : 0);
  if (auto found = glyphs.find(key); found != glyphs.end())
    return found->second.ink ? &found->second : nullptr;
  if (full) return nullptr;

  AtlasGlyph glyph;
  if (!fonts.RasterizeGlyph(codepoint, rasterSize, weight, scratch)) {
    // The inkless entry is cached too, so a space is not rasterised again on each use.
    glyphs.emplace(key, glyph);
    return nullptr;
  }
  const int w = scratch.width + 2 * Padding;
  const int h = scratch.height + 2 * Padding;
  // Such a glyph would not fit even an empty atlas, so it is cached as inkless rather than marking
  // the atlas full.
  if (w > edge || h > edge) {
    glyphs.emplace(key, glyph);
    return nullptr;
  }
  // The next shelf starts below the tallest glyph of this one. With edge 2048 and shelfX 2040, a
  // glyph 20 wide moves down.
  if (shelfX + w > edge) {
    shelfX = 0;
    shelfY += shelfHeight;
    shelfHeight = 0;
  }
  if (shelfY + h > edge) {
    // Nothing is cached here, so the glyph is tried again once the atlas has been emptied.
    full = true;
    return nullptr;
  }
  // Upload with its border cleared, so a reused area holds no stale ink.
  std::vector<std::uint8_t>& padded = scratch.coverage;
  const std::size_t inked = static_cast<std::size_t>(scratch.width) * scratch.height;
  // The bordered copy is built behind the source pixels in the same vector, so the two never
  // overlap. A 10 by 12 glyph uses 120 bytes followed by 12 * 14 = 168.
  padded.resize(inked + static_cast<std::size_t>(w) * h);
  std::fill(padded.begin() + static_cast<std::ptrdiff_t>(inked), padded.end(), 0);
  for (int y = 0; y < scratch.height; ++y) {
    std::copy_n(padded.begin() + static_cast<std::ptrdiff_t>(y) * scratch.width, scratch.width,
                padded.begin() + static_cast<std::ptrdiff_t>(inked) + (y + Padding) * w + Padding);
  }
  glBindTexture(GL_TEXTURE_2D, texture);
  // Rows are tightly packed bytes; the default alignment of 4 would misread widths such as 13.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexSubImage2D(GL_TEXTURE_2D, 0, shelfX, shelfY, w, h, GL_RED, GL_UNSIGNED_BYTE,
                  padded.data() + static_cast<std::ptrdiff_t>(inked));

  const float scale = 1.0f / static_cast<float>(edge);
  glyph.u0 = static_cast<float>(shelfX + Padding) * scale;
  glyph.v0 = static_cast<float>(shelfY + Padding) * scale;
  glyph.u1 = static_cast<float>(shelfX + Padding + scratch.width) * scale;
  glyph.v1 = static_cast<float>(shelfY + Padding + scratch.height) * scale;
  glyph.width = scratch.width;
  glyph.height = scratch.height;
  glyph.left = scratch.left;
  glyph.top = scratch.top;
  glyph.ink = true;
  shelfX += w;
  shelfHeight = std::max(shelfHeight, h);
  // Map entries keep their address when others are added, so the pointer holds until BeginFrame
  // clears the map.
  return &glyphs.emplace(key, glyph).first->second;
}

}  // namespace sa::render::gl
