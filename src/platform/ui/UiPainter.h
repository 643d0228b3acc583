#pragma once
#include <span>
#include <string_view>

#include "platform/base/Math.h"
#include "platform/ui/Affine2.h"
#include "platform/ui/Rect2.h"

namespace sa {

/// Where a text sits inside its rectangle.
enum class TextAlignment { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

/// How a text is drawn.
struct TextStyle {
  float pixelSize = 48;                             ///< font size (line height of the em box), local units
  TextAlignment alignment = TextAlignment::Center;  ///< place inside the rectangle
  Color color{1, 1, 1, 1};                          ///< straight (not premultiplied) colour
  bool bold = false;                                ///< the bold face
  float outlineWidth = 0;                           ///< local units around every glyph; 0 for none
  Color outlineColor{0, 0, 0, 1};                   ///< straight RGBA
};

/// Draws the interface. The interface system calls it once per frame between `BeginFrame` and
/// `EndFrame`, in draw order (later calls on top). Geometry is in the local units of the element
/// being drawn; `SetTransform` maps those units to screen pixels (origin bottom-left, y up) for
/// the calls that follow it. Colours are straight RGBA with the element's group alpha already
/// multiplied into `a`. Implementations must not cull by winding: polygons may come either way round.
class UiPainter {
 public:
  virtual ~UiPainter() = default;

  /// Starts a frame on a screen of `screenSize` pixels.
  virtual void BeginFrame(Vec2 screenSize) = 0;
  /// Ends the frame; everything since `BeginFrame` is drawn by now (or queued for the swap).
  virtual void EndFrame() = 0;
  /// Sets the map from local units to screen pixels for the following calls.
  virtual void SetTransform(const Affine2& localToScreen) = 0;

  /// Fills `rect` with corners rounded by `radius` (0: square corners; clamped to half the
  /// shorter side).
  virtual void FillRoundedRect(const Rect2& rect, float radius, const Color& color) = 0;
  /// Fills a disc.
  virtual void FillCircle(Vec2 centre, float radius, const Color& color) = 0;
  /// Fills the band between `radius` and `radius - thickness`, from `startDegrees` (0 along +x,
  /// counter-clockwise positive) over `sweepDegrees` (negative: clockwise; ±360: the whole ring).
  virtual void Ring(Vec2 centre, float radius, float thickness, const Color& color, float startDegrees,
                    float sweepDegrees) = 0;
  /// Fills the triangle fan around `points[0]`: (p0, p1, p2), (p0, p2, p3), … So a convex
  /// outline, or a centre followed by a closed star-shaped outline (first point repeated last).
  virtual void FillPolygon(std::span<const Vec2> points, const Color& color) = 0;
  /// Draws `text` (UTF-8; lines break at '\n' only) placed in `rect` by `style.alignment`.
  virtual void DrawText(std::string_view text, const Rect2& rect, const TextStyle& style) = 0;
  /// Size of `text` at `pixelSize`: width of the widest line and height of all lines, in the
  /// same units as `pixelSize`.
  virtual Vec2 MeasureText(std::string_view text, float pixelSize, bool bold) = 0;
};

}  // namespace sa
