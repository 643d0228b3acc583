/*
 * Draws each icon as a few overlapping polygons, boxes, discs and ring arcs whose coordinates are
 * written in a small design square. A wrapper scales them into the target and hands them to the
 * painter, so a target that is not square leaves margins and the icon is not stretched. Point
 * lists that are computed in a loop go through the same mapping first and then straight to the
 * painter. Order matters where a dark shape has to cover a lighter one. A kind with no case paints
 * nothing.
 */
#include "platform/ui/IconPainter.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "platform/ui/ShapeGeometry.h"
#include "platform/ui/UiPainter.h"

namespace sa {
namespace {

// Maps the icon's design square [-1, 1]² onto the target square and forwards to the painter.
class IconCanvas {
 public:
  // Half the shorter side becomes one design unit: a 100 by 60 target gives 30, so design point
  // (1, 0) lands 30 units right of the centre. Both axes share that factor, which keeps circles
  // round. The painter is held by reference and must outlive this object.
  IconCanvas(UiPainter& painter, const Rect2& rect, const Color& color)
      : painter(painter),
        centre(rect.Center()),
        half(0.5f * std::min(rect.Width(), rect.Height())),
        color(color) {}

  Vec2 At(Vec2 design) const { return centre + design * half; }
  float Length(float design) const { return design * half; }

  // Points are mapped into the shared buffer, which the next polygon or line overwrites, so the
  // painter gets a span over just the part filled here. A null tint means the icon's own colour.
  void Polygon(std::initializer_list<Vec2> design, const Color* tint = nullptr) {
    std::size_t count = 0;
    for (const Vec2& point : design) buffer[count++] = At(point);
    painter.FillPolygon(std::span<const Vec2>(buffer.data(), count), tint ? *tint : color);
  }
  void Box(Vec2 min, Vec2 max, float radius = 0) {
    painter.FillRoundedRect({At(min), At(max)}, Length(radius), color);
  }
  void Disc(Vec2 at, float radius, const Color* tint = nullptr) {
    painter.FillCircle(At(at), Length(radius), tint ? *tint : color);
  }
  void Arc(Vec2 at, float radius, float thickness, float start = 0, float sweep = 360) {
    painter.Ring(At(at), Length(radius), Length(thickness), color, start, sweep);
  }
  // A stroke with round ends, so joined strokes read as one line.
  void Line(Vec2 from, Vec2 to, float width) {
    const std::size_t count = ShapeGeometry::Stroke(At(from), At(to), Length(width), buffer);
    painter.FillPolygon(std::span<const Vec2>(buffer.data(), count), color);
    painter.FillCircle(At(from), Length(width * 0.5f), color);
    painter.FillCircle(At(to), Length(width * 0.5f), color);
  }
  // Draws one stroke from each point to the next, so a list with a single point draws nothing. The
  // pointer refers into the list itself, which stays alive for the whole call.
  void Polyline(std::initializer_list<Vec2> design, float width) {
    const Vec2* previous = nullptr;
    for (const Vec2& point : design) {
      if (previous) Line(*previous, point, width);
      previous = &point;
    }
  }
  const Color& Ink() const { return color; }

 private:
  UiPainter& painter;
  Vec2 centre;
  float half;
  Color color;
  ShapeGeometry::Buffer buffer{};
};

// Shared by both sound icons. The cone's narrow side lies on the box's right edge at x -0.45 with
// the same height, so the two shapes meet without a step.
void Speaker(IconCanvas& icon) {
  icon.Box({-0.85f, -0.3f}, {-0.45f, 0.3f}, 0.05f);
  icon.Polygon({{-0.45f, -0.3f}, {0.0f, -0.72f}, {0.0f, 0.72f}, {-0.45f, 0.3f}});
}

}  // namespace

void IconPainter::Paint(UiPainter& painter, IconKind kind, const Rect2& rect, const Color& color) {
  IconCanvas icon(painter, rect, color);
  switch (kind) {
    case IconKind::Play:
      icon.Polygon({{-0.55f, -0.78f}, {0.82f, 0.0f}, {-0.55f, 0.78f}});
      break;
    case IconKind::Pause:
      icon.Box({-0.62f, -0.75f}, {-0.18f, 0.75f}, 0.08f);
      icon.Box({0.18f, -0.75f}, {0.62f, 0.75f}, 0.08f);
      break;
    case IconKind::Gear:
      icon.Arc({0, 0}, 0.62f, 0.3f);
      // Eight teeth, 45 degrees apart, each a trapezoid that narrows outwards. For i = 0 it runs
      // from x 0.55, where it is 0.32 wide, to x 0.92, where it is 0.22 wide. Starting at 0.55,
      // inside the ring's 0.62 radius, makes tooth and ring overlap and leaves no gap.
      for (int i = 0; i < 8; ++i) {
        const float angle = 45.0f * static_cast<float>(i) * math::DegToRad;
        const Vec2 out(std::cos(angle), std::sin(angle));
        const Vec2 side(-out.y, out.x);
        icon.Polygon({out * 0.55f - side * 0.16f, out * 0.92f - side * 0.11f, out * 0.92f + side * 0.11f,
                      out * 0.55f + side * 0.16f});
      }
      break;
    case IconKind::SoundOn:
      Speaker(icon);
      // Start and sweep are chosen so that both waves are symmetric about the horizontal axis: -45
      // to 45 degrees here, -50 to 50 for the outer one.
      icon.Arc({0.0f, 0}, 0.45f, 0.13f, -45, 90);
      icon.Arc({0.0f, 0}, 0.82f, 0.13f, -50, 100);
      break;
    case IconKind::SoundOff:
      Speaker(icon);
      icon.Line({0.28f, -0.35f}, {0.85f, 0.35f}, 0.15f);
      icon.Line({0.28f, 0.35f}, {0.85f, -0.35f}, 0.15f);
      break;
    case IconKind::MusicNote: {
      std::array<Vec2, 25> head{};
      for (std::size_t i = 0; i < head.size(); ++i) {
        // Dividing by the point count stops the last point at 345.6 degrees, so the first one is
        // not repeated. The ellipse is tilted 20 degrees about its own centre and only then moved
        // to its place at the foot of the stem.
        const float angle = 360.0f * static_cast<float>(i) / static_cast<float>(head.size()) * math::DegToRad;
        const Vec2 local(std::cos(angle) * 0.32f, std::sin(angle) * 0.23f);
        const float tilt = 20.0f * math::DegToRad;
        head[i] = icon.At(Vec2(-0.28f, -0.55f) + Vec2(local.x * std::cos(tilt) - local.y * std::sin(tilt),
                                                      local.x * std::sin(tilt) + local.y * std::cos(tilt)));
      }
      painter.FillPolygon(head, icon.Ink());
      icon.Box({-0.04f, -0.5f}, {0.08f, 0.82f});
      icon.Polygon({{0.08f, 0.82f}, {0.08f, 0.52f}, {0.58f, 0.26f}, {0.58f, 0.5f}});
      break;
    }
    case IconKind::Vibration:
      icon.Box({-0.34f, -0.78f}, {0.34f, 0.78f}, 0.12f);
      icon.Polyline({{-0.55f, -0.42f}, {-0.72f, -0.21f}, {-0.55f, 0.0f}, {-0.72f, 0.21f}, {-0.55f, 0.42f}},
                    0.09f);
      icon.Polyline({{0.55f, -0.42f}, {0.72f, -0.21f}, {0.55f, 0.0f}, {0.72f, 0.21f}, {0.55f, 0.42f}}, 0.09f);
      break;
    case IconKind::Lock:
      icon.Arc({0, 0.12f}, 0.46f, 0.15f, 0, 180);
      // The body's top at 0.14 lies just above the shackle's ends at 0.12, so the two overlap
      // slightly.
      icon.Box({-0.62f, -0.82f}, {0.62f, 0.14f}, 0.1f);
      break;
    case IconKind::Coin:
      icon.Arc({0, 0}, 0.92f, 0.14f);
      icon.Disc({0, 0}, 0.66f);
      break;
    case IconKind::Star: {
      // The centre comes first, then eleven rim points, so a triangle fan from the first point
      // fills the star without spilling over its notches. Even steps are tips at 0.95 and odd ones
      // notches at 0.4. Step 0 is at 90 degrees and step 10 at 450, the same tip again, which
      // closes the outline.
      std::array<Vec2, 12> star{};
      star[0] = icon.At({0, 0.05f});
      for (int i = 0; i <= 10; ++i) {
        const float radius = (i % 2 == 0) ? 0.95f : 0.4f;
        const float angle = (90.0f + 36.0f * static_cast<float>(i)) * math::DegToRad;
        star[static_cast<std::size_t>(i) + 1] =
            icon.At(Vec2(std::cos(angle), std::sin(angle)) * radius + Vec2(0, 0.05f));
      }
      painter.FillPolygon(star, icon.Ink());
      break;
    }
    case IconKind::Skull: {
      const Color dark{0.06f, 0.06f, 0.08f, color.a};
      icon.Disc({0, 0.15f}, 0.72f);
      icon.Box({-0.42f, -0.85f}, {0.42f, -0.25f}, 0.1f);
      // The eyes and nose must follow the head and jaw, since they are painted over them to look
      // like holes.
      icon.Disc({-0.28f, 0.1f}, 0.19f, &dark);
      icon.Disc({0.28f, 0.1f}, 0.19f, &dark);
      icon.Polygon({{0.0f, -0.1f}, {-0.1f, -0.3f}, {0.1f, -0.3f}}, &dark);
      break;
    }
    case IconKind::Arrow:
      icon.Box({-0.82f, -0.2f}, {0.15f, 0.2f});
      icon.Polygon({{0.1f, -0.62f}, {0.9f, 0.0f}, {0.1f, 0.62f}});
      break;
    case IconKind::Check:
      icon.Polyline({{-0.7f, 0.05f}, {-0.25f, -0.45f}, {0.72f, 0.6f}}, 0.24f);
      break;
    case IconKind::Cross:
      icon.Line({-0.62f, -0.62f}, {0.62f, 0.62f}, 0.26f);
      icon.Line({-0.62f, 0.62f}, {0.62f, -0.62f}, 0.26f);
      break;
    case IconKind::Home:
      icon.Polygon({{-0.92f, 0.02f}, {0.0f, 0.86f}, {0.92f, 0.02f}});
      icon.Box({-0.6f, -0.82f}, {0.6f, 0.06f});
      break;
    case IconKind::Retry: {
      // Three quarters of a ring, with the arrowhead at its counter-clockwise end.
      const float radius = 0.75f;
      const float thickness = 0.2f;
      const float end = 20.0f;
      // Starts at -260 degrees and sweeps 280, which ends the arc exactly at 20 degrees, where the
      // arrowhead sits.
      icon.Arc({0, 0}, radius, thickness, end - 280.0f, 280.0f);
      const float angle = end * math::DegToRad;
      const Vec2 outward(std::cos(angle), std::sin(angle));
      const Vec2 along(-outward.y, outward.x);
      // The middle of the band, 0.75 - 0.1 = 0.65 from the centre. The head's base reaches 0.28 to
      // either side of it, wider than the 0.2 band, and its tip lies 0.36 ahead in the direction
      // of increasing angle.
      const Vec2 base = outward * (radius - thickness * 0.5f);
      icon.Polygon({base - outward * 0.28f, base + along * 0.36f, base + outward * 0.28f});
      break;
    }
    case IconKind::Crosshair:
      icon.Arc({0, 0}, 0.7f, 0.1f);
      icon.Box({-0.05f, 0.42f}, {0.05f, 0.95f});
      icon.Box({-0.05f, -0.95f}, {0.05f, -0.42f});
      icon.Box({0.42f, -0.05f}, {0.95f, 0.05f});
      icon.Box({-0.95f, -0.05f}, {-0.42f, 0.05f});
      icon.Disc({0, 0}, 0.1f);
      break;
  }
}

}  // namespace sa
