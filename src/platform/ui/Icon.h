#pragma once
#include <initializer_list>
#include <span>
#include <string_view>
#include <vector>

#include "platform/base/Math.h"
#include "platform/ui/Rect2.h"
#include "platform/ui/ShapeGeometry.h"

namespace sa {

class UiPainter;

/// What an icon's design draws with. A design lives in the square [-1, 1]² centred on the
/// origin (y up); the canvas maps it onto the largest square centred in the target rectangle
/// and forwards to the painter, in the icon's colour unless a shape is given a tint.
class IconCanvas {
 public:
  /// Draws into the square centred in `rect` (local units) in `color`.
  IconCanvas(UiPainter& painter, const Rect2& rect, const Color& color);

  /// A design point in local units.
  Vec2 At(Vec2 design) const { return centre + design * half; }
  /// A design length in local units.
  float Length(float design) const { return design * half; }
  /// The icon's colour (straight RGBA, group alpha applied).
  const Color& Ink() const { return color; }

  /// Fills the fan of design points around the first (a convex outline, or a centre and a
  /// closed star-shaped outline); at most `ShapeGeometry::MaxPoints` points.
  void Polygon(std::span<const Vec2> design, const Color* tint = nullptr);
  void Polygon(std::initializer_list<Vec2> design, const Color* tint = nullptr) {
    Polygon(std::span<const Vec2>(design.begin(), design.size()), tint);
  }
  /// Fills the box from `min` to `max` with corners rounded by `radius` (design units).
  void Box(Vec2 min, Vec2 max, float radius = 0);
  /// Fills a disc.
  void Disc(Vec2 at, float radius, const Color* tint = nullptr);
  /// Fills a ring band `thickness` wide inside `radius`, from `start` over `sweep` degrees.
  void Arc(Vec2 at, float radius, float thickness, float start = 0, float sweep = 360);
  /// A stroke `width` wide with round ends, so joined strokes read as one line.
  void Line(Vec2 from, Vec2 to, float width);
  /// Joined strokes through the design points.
  void Polyline(std::initializer_list<Vec2> design, float width);

 private:
  UiPainter& painter;
  Vec2 centre;
  float half;
  Color color;
  ShapeGeometry::Buffer buffer{};
};

/// One vector icon of the game's design: its content name and how it draws.
struct IconShape {
  std::string_view name;                        ///< the name content writes after "Icon:" ("pause")
  void (*paint)(IconCanvas& canvas) = nullptr;  ///< draws the design
};

/// The icons content may name, looked up by name. Not owning: every shape must outlive the set
/// (the game's are constants). Names are unique.
class IconSet {
 public:
  /// Adds `icon`; its name must be new to the set.
  void Add(const IconShape& icon);
  /// The icon named `name`, or nullptr.
  const IconShape* Find(std::string_view name) const;
  /// Every icon, in the order added.
  std::span<const IconShape* const> All() const { return icons; }

 private:
  std::vector<const IconShape*> icons;
};

}  // namespace sa
