#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/Math.h"
#include "platform/base/Result.h"
#include "platform/render/DrawItems.h"

namespace sa::render {

/// Where the interface fonts live (Debian's fonts-dejavu-core).
struct FontDef {
  std::string regularPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";    ///< FontWeight::Regular
  std::string boldPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";  ///< FontWeight::Bold
};

/// Vertical metrics of a font at one size, in pixels of that size.
struct FontMetrics {
  float ascent = 0;    ///< baseline to the top of the tallest glyphs
  float descent = 0;   ///< baseline to the bottom of the lowest glyphs (positive)
  float height = 0;    ///< ascent + descent: the height of one line's box
  float lineSkip = 0;  ///< baseline-to-baseline distance of consecutive lines
};

/// One glyph placed by `FontLibrary::LayoutText`.
struct PlacedGlyph {
  char32_t codepoint = 0;
  float penX = 0;  ///< pixels from the line's left edge to the glyph's origin
  int line = 0;    ///< 0 for the first line
};

/// A rasterised glyph: coverage bytes of its inked box, placed relative to the pen.
struct GlyphBitmap {
  int width = 0;                       ///< pixels
  int height = 0;                      ///< pixels
  int left = 0;                        ///< pixels from the pen to the box's left edge
  int top = 0;                         ///< pixels from the baseline up to the box's top edge
  std::vector<std::uint8_t> coverage;  ///< width × height, rows top to bottom
};

/// The interface fonts (DejaVu Sans, regular and bold) through SDL2_ttf: metrics and layout
/// without any GL context, and glyph rasters for the GL back end. Sizes are pixels of the em.
class FontLibrary {
 public:
  /// Loads both font files; fails naming the file and the package when one is missing.
  static Result<std::unique_ptr<FontLibrary>> Create(const FontDef& def = {});
  ~FontLibrary();
  FontLibrary(const FontLibrary&) = delete;
  FontLibrary& operator=(const FontLibrary&) = delete;

  /// Size of the box of `text` (lines split at '\n'): the widest line's advance by
  /// (lines − 1) × line skip + line height.
  Vec2 MeasureText(std::string_view text, float pixelSize, FontWeight weight = FontWeight::Regular) const;
  /// Vertical metrics at `pixelSize`.
  FontMetrics Metrics(float pixelSize, FontWeight weight = FontWeight::Regular) const;

  /// Calls `onGlyph(const PlacedGlyph&)` for every visible glyph of `text`, in order; the same
  /// advances and kerning `MeasureText` uses.
  template <typename F>
  void LayoutText(std::string_view text, float pixelSize, FontWeight weight, F&& onGlyph) const {
    Layout(
        text, pixelSize, weight,
        [](void* context, const PlacedGlyph& glyph) { (*static_cast<F*>(context))(glyph); }, &onGlyph);
  }

  /// Rasterises `codepoint` at `pixelSize` into `out`; false for glyphs with no ink (spaces).
  bool RasterizeGlyph(char32_t codepoint, int pixelSize, FontWeight weight, GlyphBitmap& out) const;

  /// The whole-pixel size fonts are opened at for a requested size.
  static int FontSize(float pixelSize);
  /// Glyph rasters are exact up to this size in pixels; above it they come in steps of at most a
  /// 16th of an octave (within about 3 % of the size drawn), so a text growing through a scale
  /// tween reuses a few rasters instead of making new ones every frame.
  static constexpr int ExactRasterSizes = 32;
  /// The whole-pixel size glyphs are rasterised at for text covering `pixels` on the target.
  static int RasterSize(float pixels);
  /// Fonts opened since creation (each size and weight once while it stays among the open ones).
  std::size_t FontsOpened() const;

 private:
  struct State;
  explicit FontLibrary(std::unique_ptr<State> state);
  using GlyphSink = void (*)(void* context, const PlacedGlyph& glyph);
  /// Returns the widest line's advance and the line count.
  std::pair<float, int> Layout(std::string_view text, float pixelSize, FontWeight weight, GlyphSink sink,
                               void* context) const;
  std::unique_ptr<State> state;
};

}  // namespace sa::render
