#pragma once
#include "platform/base/Math.h"

namespace sa {

/// How a screen-space canvas follows the size of the surface it covers.
enum class CanvasScaleMode {
  /// Fills the surface; the scale blends (in log space) between matching the reference width
  /// (match 0) and the reference height (match 1). Anchors absorb the extra room.
  MatchWidthOrHeight,
  /// Keeps exactly the reference size, as large as fits, centred with bars on the two other sides.
  Letterbox,
};

/// Where a canvas lands on a surface of a given size.
struct CanvasMapping {
  Vec2 surfaceSize{0, 0};  ///< surface pixels
  float scaleFactor = 1;   ///< surface pixels per canvas unit
  Vec2 canvasSize{0, 0};   ///< canvas units covered
  Vec2 offset{0, 0};       ///< surface pixels from the surface's bottom-left corner to the canvas origin

  /// Surface pixel (origin bottom-left, y up) → canvas units.
  Vec2 SurfaceToCanvas(Vec2 surfacePoint) const { return (surfacePoint - offset) / scaleFactor; }
  /// Canvas units → surface pixel (origin bottom-left, y up).
  Vec2 CanvasToSurface(Vec2 canvasPoint) const { return canvasPoint * scaleFactor + offset; }
  /// Window pixel as window systems report it (origin top-left, y down) → canvas units.
  Vec2 WindowToCanvas(Vec2 windowPixel) const {
    return SurfaceToCanvas({windowPixel.x, surfaceSize.y - windowPixel.y});
  }
  /// Canvas units → window pixel (origin top-left, y down).
  Vec2 CanvasToWindow(Vec2 canvasPoint) const {
    const Vec2 surface = CanvasToSurface(canvasPoint);
    return {surface.x, surfaceSize.y - surface.y};
  }
};

/// The rule that sizes a screen-space canvas from the surface it covers. The game's surface is
/// the logical 1080 × 2340 screen, which equals the reference, so its canvases map one to one;
/// the window layer uses the `Letterbox` rule to turn window pixels into logical ones.
struct CanvasScaler {
  Vec2 referenceSize{1080, 2340};  ///< canvas units the layout is designed for
  CanvasScaleMode mode = CanvasScaleMode::MatchWidthOrHeight;
  float match = 0.5f;  ///< MatchWidthOrHeight: 0 matches width, 1 height, in [0, 1]

  /// The mapping onto a surface of `surfaceSize` pixels (both sides positive).
  CanvasMapping Map(Vec2 surfaceSize) const;
};

}  // namespace sa
