#include "screens/LayoutProbe.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "platform/render/ScreenMapping.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiLayout.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiSystem.h"

namespace sa::screens::test {
namespace {

// Samples per side of the grid laid over an element's rectangle.
constexpr int Grid = 12;

struct Placed {
  Rect2 local;        ///< own rectangle, local units
  Affine2 toScreen;   ///< local units → logical screen pixels
  float marginLocal;  ///< `Margin` in local units
};

bool InShape(const Sprite& sprite, const Rect2& rect, Vec2 p, float margin) {
  const Vec2 half = rect.Size() * 0.5f;
  const Vec2 offset = glm::abs(p - rect.Center());
  switch (sprite.shape) {
    case SpriteShape::Rect:
      return offset.x <= half.x - margin && offset.y <= half.y - margin;
    case SpriteShape::RoundedRect: {
      const float radius = std::min({sprite.radius, half.x, half.y});
      // Distance from the rectangle's core (shrunk by the radius) must stay inside the radius.
      const Vec2 outside = glm::max(offset - (half - Vec2(radius)), Vec2(0));
      return offset.x <= half.x - margin && offset.y <= half.y - margin &&
             glm::length(outside) <= radius - margin;
    }
    case SpriteShape::Circle:
      return glm::length(offset) <= std::min(half.x, half.y) - margin;
    default:
      return false;
  }
}

Placed PlacedBy(const Rect2& local, const Affine2& toScreen) {
  const float scale = std::sqrt(std::abs(toScreen.Determinant()));
  return {local, toScreen, scale > 0 ? LayoutProbe::Margin / scale : 0};
}

std::vector<Vec2> ShapePoints(const Image& element, const Placed& placed) {
  std::vector<Vec2> points;
  if (placed.marginLocal <= 0) return points;
  const Vec2 size = placed.local.Size();
  for (int row = 0; row < Grid; ++row) {
    for (int column = 0; column < Grid; ++column) {
      const Vec2 local = placed.local.min + size * Vec2((column + 0.5f) / Grid, (row + 0.5f) / Grid);
      if (InShape(element.GetSprite(), placed.local, local, placed.marginLocal)) {
        points.push_back(placed.toScreen.Apply(local));
      }
    }
  }
  return points;
}

float Distance(Color a, Color b) {
  return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}

std::string Describe(Color c) {
  std::ostringstream text;
  text.precision(3);
  text << "(" << c.r << ", " << c.g << ", " << c.b << ")";
  return text.str();
}

std::string Describe(Vec2 p) {
  std::ostringstream text;
  text << "(" << std::lround(p.x) << ", " << std::lround(p.y) << ")";
  return text.str();
}

float OpacityOf(const Image& element) {
  const UiRect* rect = element.GetRect();
  return rect ? rect->EffectiveAlpha() * element.GetColor().a : 0.0f;
}

}  // namespace

std::vector<Vec2> LayoutProbe::OwnPoints(const Image& element) const {
  const UiRect* rect = element.GetRect();
  const std::span<UiRect* const> drawn = ui.DrawList();
  const auto at = std::find(drawn.begin(), drawn.end(), rect);
  if (!rect || at == drawn.end() || !rect->IsOnScreen()) return {};
  std::vector<Vec2> points = ShapePoints(element, PlacedBy(rect->LocalRect(), rect->LocalToScreen()));
  for (auto later = at + 1; later != drawn.end(); ++later) {
    const UiRect& cover = **later;
    const UiGraphic* graphic = cover.Graphic();
    if (!graphic || !graphic->IsActiveAndEnabled() || !cover.IsOnScreen()) continue;
    if (cover.EffectiveAlpha() * graphic->GetColor().a <= 0) continue;
    Rect2 bounds = cover.ScreenBounds();
    bounds.min -= Vec2(Margin);
    bounds.max += Vec2(Margin);
    std::erase_if(points, [&bounds](Vec2 p) { return bounds.Contains(p); });
  }
  return points;
}

Color LayoutProbe::At(Vec2 logical) const {
  const Vec2 window = render::ScreenMapping(picture.width, picture.height).LogicalToWindow(logical);
  const int x = std::clamp(static_cast<int>(std::floor(window.x)), 0, picture.width - 1);
  const int y = std::clamp(static_cast<int>(std::floor(window.y)), 0, picture.height - 1);
  return picture.At(x, y);
}

::testing::AssertionResult LayoutProbe::Shows(const Image& element, float tolerance) const {
  const std::string path = element.GetGameObject().Path();
  if (!element.GetGameObject().IsActiveInHierarchy()) {
    return ::testing::AssertionFailure() << path << " is not active";
  }
  const float opacity = OpacityOf(element);
  if (opacity < 0.5f)
    return ::testing::AssertionFailure() << path << " is nearly transparent (" << opacity << ")";
  const std::vector<Vec2> points = OwnPoints(element);
  // A handful of points at least, so a sliver left between covers proves nothing alone.
  if (points.size() < 4) {
    return ::testing::AssertionFailure()
           << path << " has " << points.size() << " points of its own in the layout (off screen or covered)";
  }
  // What shows through a translucent element can move each channel by its transparency.
  const float allowed = tolerance + (1 - opacity);
  for (const Vec2 p : points) {
    const Color found = At(p);
    if (Distance(found, element.GetColor()) > allowed) {
      return ::testing::AssertionFailure()
             << path << " laid out over " << Describe(element.GetRect()->ScreenBounds().min) << "–"
             << Describe(element.GetRect()->ScreenBounds().max) << ": the picture at " << Describe(p)
             << " is " << Describe(found) << ", not its colour " << Describe(element.GetColor());
    }
  }
  return ::testing::AssertionSuccess() << path << " shows at " << points.size() << " points";
}

::testing::AssertionResult LayoutProbe::DoesNotShow(const Image& element, float tolerance) const {
  const std::string path = element.GetGameObject().Path();
  const UiRect* rect = element.GetRect();
  if (element.GetGameObject().IsActiveInHierarchy() && OpacityOf(element) > 0) {
    return ::testing::AssertionFailure() << path << " is active with opacity " << OpacityOf(element);
  }
  UiFrame frame;
  if (!rect || !UiLayout::ComputeFrame(*rect, frame)) {
    return ::testing::AssertionFailure() << path << " cannot be placed under its canvas";
  }
  const std::vector<Vec2> points = ShapePoints(element, PlacedBy(frame.placement.rect, frame.localToScreen));
  if (points.empty()) return ::testing::AssertionFailure() << path << " has no shape points to look at";
  const auto matching = std::count_if(
      points.begin(), points.end(), [&](Vec2 p) { return Distance(At(p), element.GetColor()) <= tolerance; });
  if (matching * 4 > static_cast<long>(points.size())) {
    return ::testing::AssertionFailure()
           << path << " is hidden, yet " << matching << " of " << points.size()
           << " points where it would be have its colour " << Describe(element.GetColor());
  }
  return ::testing::AssertionSuccess();
}

}  // namespace sa::screens::test
