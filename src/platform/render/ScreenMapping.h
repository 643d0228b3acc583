#pragma once
#include "platform/base/Math.h"

namespace sa::render {

/// An integer rectangle in window pixels, origin top-left, y down (as SDL and images use).
struct PixelRect {
  int x = 0, y = 0, width = 0, height = 0;  ///< top-left corner and size
  friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

/// The one place that letterboxes the logical portrait screen (1080 × 2340, origin bottom-left,
/// y up) into a window of any size, and converts points both ways. Pure arithmetic: usable
/// headless.
class ScreenMapping {
 public:
  /// Logical screen width in logical pixels.
  static constexpr float LogicalWidth = 1080;
  /// Logical screen height in logical pixels.
  static constexpr float LogicalHeight = 2340;

  /// A window exactly the logical size (scale 1, no bars).
  ScreenMapping();
  /// Letterboxes the logical screen into a window of `windowWidth` × `windowHeight` pixels (> 0).
  ScreenMapping(int windowWidth, int windowHeight);

  /// Window size in pixels.
  int WindowWidth() const { return windowWidth; }
  /// Window size in pixels.
  int WindowHeight() const { return windowHeight; }
  /// The window pixels the logical screen covers: centred, aspect kept, bars on two sides.
  const PixelRect& Canvas() const { return canvas; }
  /// The canvas rectangle in GL's convention (origin bottom-left), for `glViewport`.
  PixelRect CanvasBottomUp() const;
  /// Window pixels per logical pixel (the smaller of the two axis ratios).
  float Scale() const { return scaleX < scaleY ? scaleX : scaleY; }

  /// Window point (pixels, origin top-left, y down) to logical screen point (origin bottom-left).
  Vec2 WindowToLogical(Vec2 window) const;
  /// Logical screen point to window point (pixels, origin top-left, y down).
  Vec2 LogicalToWindow(Vec2 logical) const;
  /// True when a logical point lies on the canvas (not in a letterbox bar).
  static bool OnCanvas(Vec2 logical);

 private:
  int windowWidth;
  int windowHeight;
  PixelRect canvas;
  // NOTE: per-axis scales of the rounded canvas, so conversions agree with the pixels drawn.
  float scaleX;
  float scaleY;
};

}  // namespace sa::render
