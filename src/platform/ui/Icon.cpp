/*
 * Turns icon designs into painter calls and keeps a list of icons searchable by name. Each drawing
 * method converts design points and lengths with the same centre and half-size, so shapes keep
 * their proportions whatever the rectangle's aspect ratio.
 */
#include "platform/ui/Icon.h"

#include <algorithm>

#include "platform/base/Assert.h"
#include "platform/ui/UiPainter.h"

namespace sa {

// The shorter side sets the scale: a 200 by 100 rectangle gives a half-size of 50, so the design
// covers the middle 100 units of the width.
IconCanvas::IconCanvas(UiPainter& painter, const Rect2& rect, const Color& color)
    : painter(painter),
      centre(rect.Center()),
      half(0.5f * std::min(rect.Width(), rect.Height())),
      color(color) {}

void IconCanvas::Polygon(std::span<const Vec2> design, const Color* tint) {
  SA_ASSERT(design.size() <= buffer.size(), "ui: an icon polygon has too many points");
  // Keeps the copy inside the buffer even where the assertion does not stop execution; points
  // beyond its capacity are dropped.
  const std::size_t count = std::min(design.size(), buffer.size());
  for (std::size_t i = 0; i < count; ++i) buffer[i] = At(design[i]);
  painter.FillPolygon(std::span<const Vec2>(buffer.data(), count), tint ? *tint : color);
}

void IconCanvas::Box(Vec2 min, Vec2 max, float radius) {
  painter.FillRoundedRect({At(min), At(max)}, Length(radius), color);
}

void IconCanvas::Disc(Vec2 at, float radius, const Color* tint) {
  painter.FillCircle(At(at), Length(radius), tint ? *tint : color);
}

void IconCanvas::Arc(Vec2 at, float radius, float thickness, float start, float sweep) {
  painter.Ring(At(at), Length(radius), Length(thickness), color, start, sweep);
}

void IconCanvas::Line(Vec2 from, Vec2 to, float width) {
  const std::size_t count = ShapeGeometry::Stroke(At(from), At(to), Length(width), buffer);
  painter.FillPolygon(std::span<const Vec2>(buffer.data(), count), color);
  painter.FillCircle(At(from), Length(width * 0.5f), color);
  painter.FillCircle(At(to), Length(width * 0.5f), color);
}

void IconCanvas::Polyline(std::initializer_list<Vec2> design, float width) {
  // Stays null until the first point has been seen, so one point draws nothing and three points
  // draw two strokes.
  const Vec2* previous = nullptr;
  for (const Vec2& point : design) {
    if (previous) Line(*previous, point, width);
    previous = &point;
  }
}

void IconSet::Add(const IconShape& icon) {
  SA_ASSERT(icon.paint != nullptr, "ui: an icon needs a paint function");
  // Find returns the first match, so a later icon with the same name could never be looked up.
  SA_ASSERT(Find(icon.name) == nullptr, "ui: icon names must be unique in a set");
  icons.push_back(&icon);
}

const IconShape* IconSet::Find(std::string_view name) const {
  for (const IconShape* icon : icons) {
    if (icon->name == name) return icon;
  }
  return nullptr;
}

}  // namespace sa
