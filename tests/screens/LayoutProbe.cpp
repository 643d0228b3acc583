#include "screens/LayoutProbe.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "platform/render/ScreenMapping.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiGraphic.h"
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

float OpacityOf(const UiGraphic& element) {
  const UiRect* rect = element.GetRect();
  return rect ? rect->EffectiveAlpha() * element.GetColor().a : 0.0f;
}

/// How graphics drawn later hide the points of an element.
enum class Covers {
  All,         ///< every later graphic hides what lies within its bounds
  ExceptText,  ///< later texts hide nothing (their glyphs only thin out the matches)
};

// True when `cover`, drawn after the element, may hide the screen point `p`. A ring hides only
// its band (a dot's halo leaves the dot showing); anything else hides its whole bounds.
bool Hides(const UiRect& cover, const UiGraphic& graphic, Vec2 p) {
  Rect2 bounds = cover.ScreenBounds();
  bounds.min -= Vec2(LayoutProbe::Margin);
  bounds.max += Vec2(LayoutProbe::Margin);
  if (!bounds.Contains(p)) return false;
  const auto* image = dynamic_cast<const Image*>(&graphic);
  if (!image || image->GetSprite().shape != SpriteShape::Ring) return true;
  const Rect2 drawn = cover.ScreenBounds();
  const float scale = std::sqrt(std::abs(cover.LocalToScreen().Determinant()));
  const float outer = std::min(drawn.Width(), drawn.Height()) * 0.5f;
  const float inner = outer - image->GetSprite().thickness * scale;
  const float distance = glm::length(p - drawn.Center());
  return distance >= inner - LayoutProbe::Margin && distance <= outer + LayoutProbe::Margin;
}

// Drops the points a graphic drawn after `rect` hides. Empty when `rect` was not drawn in the
// last layout or lies off screen.
std::vector<Vec2> Uncovered(const UiSystem& ui, const UiRect* rect, std::vector<Vec2> points, Covers rule) {
  const std::span<UiRect* const> drawn = ui.DrawList();
  const auto at = std::find(drawn.begin(), drawn.end(), rect);
  if (!rect || at == drawn.end() || !rect->IsOnScreen()) return {};
  for (auto later = at + 1; later != drawn.end(); ++later) {
    const UiRect& cover = **later;
    const UiGraphic* graphic = cover.Graphic();
    if (!graphic || !graphic->IsActiveAndEnabled() || !cover.IsOnScreen()) continue;
    if (cover.EffectiveAlpha() * graphic->GetColor().a <= 0) continue;
    if (rule == Covers::ExceptText && dynamic_cast<const Text*>(graphic)) continue;
    std::erase_if(points, [&](Vec2 p) { return Hides(cover, *graphic, p); });
  }
  return points;
}

}  // namespace

std::vector<Vec2> LayoutProbe::OwnPoints(const Image& element) const {
  const UiRect* rect = element.GetRect();
  if (!rect) return {};
  return Uncovered(ui, rect, ShapePoints(element, PlacedBy(rect->LocalRect(), rect->LocalToScreen())),
                   Covers::All);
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
  // Taken from the object: an image that was never active has not found its rectangle yet.
  const UiRect* rect = element.GetGameObject().GetComponent<UiRect>();
  UiFrame frame;
  if (!rect || !UiLayout::ComputeFrame(*rect, frame)) {
    return ::testing::AssertionFailure() << path << " cannot be placed under its canvas";
  }
  const Rect2 bounds = frame.localToScreen.MapBounds(frame.placement.rect);
  // Scaled to nothing (a control between its pops), it covers no pixel whatever its state.
  if (bounds.Width() < 1 || bounds.Height() < 1)
    return ::testing::AssertionSuccess() << path << " has no area";
  if (element.GetGameObject().IsActiveInHierarchy() && element.IsEnabled() && rect->EffectiveAlpha() > 0 &&
      element.GetColor().a > 0) {
    return ::testing::AssertionFailure()
           << path << " is active with opacity " << rect->EffectiveAlpha() * element.GetColor().a << " over "
           << Describe(bounds.min) << "–" << Describe(bounds.max);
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

::testing::AssertionResult LayoutProbe::Marks(const UiGraphic& element, int minPoints,
                                              float tolerance) const {
  const std::string path = element.GetGameObject().Path();
  const UiRect* rect = element.GetRect();
  if (!rect || !element.GetGameObject().IsActiveInHierarchy()) {
    return ::testing::AssertionFailure() << path << " is not active";
  }
  const float opacity = OpacityOf(element);
  if (opacity < 0.5f)
    return ::testing::AssertionFailure() << path << " is nearly transparent (" << opacity << ")";
  // Strokes are a few pixels wide: a grid finer than a glyph's stem, up to the outline.
  constexpr int FineGrid = 40;
  const Rect2 local = rect->LocalRect();
  std::vector<Vec2> grid;
  grid.reserve(FineGrid * FineGrid);
  for (int row = 0; row < FineGrid; ++row) {
    for (int column = 0; column < FineGrid; ++column) {
      const Vec2 p = local.min + local.Size() * Vec2((column + 0.5f) / FineGrid, (row + 0.5f) / FineGrid);
      grid.push_back(rect->LocalToScreen().Apply(p));
    }
  }
  const std::vector<Vec2> points = Uncovered(ui, rect, std::move(grid), Covers::ExceptText);
  if (points.empty()) {
    return ::testing::AssertionFailure() << path << " is not drawn in the last layout, off screen or covered";
  }
  const float allowed = tolerance + (1 - opacity);
  const auto matching = std::count_if(points.begin(), points.end(),
                                      [&](Vec2 p) { return Distance(At(p), element.GetColor()) <= allowed; });
  if (matching < minPoints) {
    return ::testing::AssertionFailure()
           << path << " laid out over " << Describe(rect->ScreenBounds().min) << "–"
           << Describe(rect->ScreenBounds().max) << ": " << matching << " of " << points.size()
           << " points have its colour " << Describe(element.GetColor()) << ", fewer than " << minPoints;
  }
  return ::testing::AssertionSuccess()
         << path << " marks " << matching << " of " << points.size() << " points";
}

}  // namespace sa::screens::test
