/*
 * Keeps an image's sprite and its text form in step and draws the sprite, whole or as a gauge.
 * Sprites set in code write both forms together, while waking turns a differing text from content
 * back into a sprite. Painting settles colour and early exits first, then hands over by shape to a
 * helper that turns the fill amount into a smaller rectangle, a polygon or a sweep. The helpers do
 * no range checks of their own: they rely on the amount having been clamped to [0, 1] beforehand.
 */
#include "platform/ui/Image.h"

#include <algorithm>

#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "platform/ui/Icon.h"
#include "platform/ui/ShapeGeometry.h"
#include "platform/ui/UiPainter.h"
#include "platform/ui/UiSystem.h"

namespace sa {
namespace {

// Twelve o'clock, turning clockwise: how a radial gauge empties.
constexpr float RadialStart = 90.0f;

// The shorter side decides: a 200 by 100 rectangle at the origin gives the square from (50, 0) to
// (150, 100).
Rect2 CentredSquare(const Rect2& rect) {
  const float side = std::min(rect.Width(), rect.Height());
  const Vec2 half(side * 0.5f);
  return {rect.Center() - half, rect.Center() + half};
}

// The icons of the world's interface; an empty set where no interface serves the world.
const IconSet& IconsOf(const World& world) {
  // Static because the function returns a reference, which must stay valid after the call.
  static const IconSet none;
  const UiSystem* ui = UiSystem::Of(world);
  return ui ? ui->Icons() : none;
}

}  // namespace

Image::Image(const ImageDef& def)
    : UiGraphic(def.color),
      sprite(def.sprite),
      spriteName(SpriteName(def.sprite)),
      fillMethod(def.fillMethod),
      fillAmount(std::clamp(def.fillAmount, 0.0f, 1.0f)) {}

// Both forms change together, so a later wake finds them equal and skips parsing.
void Image::SetSprite(const Sprite& value) {
  sprite = value;
  spriteName = SpriteName(value);
}

bool Image::SetSpriteText(std::string_view text) {
  const auto parsed = ParseSprite(text, IconsOf(GetWorld()));
  if (parsed) SetSprite(*parsed);
  return parsed.has_value();
}

void Image::Awake() {
  UiGraphic::Awake();
  // The field list binds this member directly, so a value from content has not passed through
  // SetFillAmount.
  fillAmount = std::clamp(fillAmount, 0.0f, 1.0f);
  // A sprite given in code already matches its text; only a text from content needs reading.
  if (spriteName == SpriteName(sprite)) return;
  if (const auto parsed = ParseSprite(spriteName, IconsOf(GetWorld()))) {
    sprite = *parsed;
  } else {
    log::Error("ui: " + GetGameObject().Path() + ": Image.sprite: \"" + spriteName +
               "\" names no sprite (Rect, RoundedRect:R, Circle, Ring:W, Icon:NAME)");
    // Puts the text back in agreement with the unchanged sprite, so the rejected name does not
    // linger.
    spriteName = SpriteName(sprite);
  }
}

void Image::SetFillAmount(float amount) { fillAmount = std::clamp(amount, 0.0f, 1.0f); }

void Image::Paint(const UiPaintContext& context) const {
  const Color color = context.Apply(GetColor());
  if (color.a <= 0) return;
  // An empty gauge stops here, so the helpers never build a shape from a zero share. Icons pass
  // because they ignore the fill.
  if (fillMethod != FillMethod::None && fillAmount <= 0 && sprite.shape != SpriteShape::Icon) return;
  switch (sprite.shape) {
    case SpriteShape::Rect:
    case SpriteShape::RoundedRect:
      PaintFilledRect(context, color);
      break;
    case SpriteShape::Circle:
      PaintCircle(context, color);
      break;
    case SpriteShape::Ring:
      PaintRing(context, color);
      break;
    case SpriteShape::Icon:
      // An icon sprite without a shape draws nothing.
      if (sprite.icon) {
        IconCanvas canvas(context.painter, context.rect, color);
        sprite.icon->paint(canvas);
      }
      break;
  }
}

void Image::PaintFilledRect(const UiPaintContext& context, const Color& color) const {
  const float radius = sprite.shape == SpriteShape::RoundedRect ? sprite.radius : 0.0f;
  Rect2 shown = context.rect;
  switch (fillMethod) {
    case FillMethod::None:
      break;
    case FillMethod::Horizontal:
      // Only the far edge moves: from x 10 to 210 at 0.25, the right edge lands at 60.
      shown.max.x = shown.min.x + shown.Width() * fillAmount;
      break;
    case FillMethod::Vertical:
      shown.max.y = shown.min.y + shown.Height() * fillAmount;
      break;
    case FillMethod::Radial: {
      // A full gauge leaves the switch and is drawn by the rectangle call below; only a partial
      // one becomes a wedge, which takes no corner radius.
      if (fillAmount >= 1) break;
      ShapeGeometry::Buffer buffer;
      // Positive angles turn counter-clockwise, so the sweep is negated to run clockwise. At 0.25
      // it goes from 90 to 0 degrees, the upper right quarter.
      const std::size_t count =
          ShapeGeometry::RectWedge(context.rect, RadialStart, -360.0f * fillAmount, buffer);
      context.painter.FillPolygon(std::span<const Vec2>(buffer.data(), count), color);
      return;
    }
  }
  context.painter.FillRoundedRect(shown, radius, color);
}

void Image::PaintCircle(const UiPaintContext& context, const Color& color) const {
  const Rect2 square = CentredSquare(context.rect);
  const Vec2 centre = square.Center();
  const float radius = square.Width() * 0.5f;
  if (fillMethod == FillMethod::None || fillAmount >= 1) {
    context.painter.FillCircle(centre, radius, color);
    return;
  }
  ShapeGeometry::Buffer buffer;
  std::size_t count = 0;
  if (fillMethod == FillMethod::Radial) {
    count = ShapeGeometry::Pie(centre, radius, RadialStart, -360.0f * fillAmount, buffer);
  } else {
    const Vec2 direction = fillMethod == FillMethod::Horizontal ? Vec2(1, 0) : Vec2(0, 1);
    // The offset maps the share from [0, 1] to [-radius, radius] along the fill direction. With
    // radius 40 and 0.25 it is -20, so the cut lies a quarter of the way across the diameter; the
    // share measures width, not area.
    count = ShapeGeometry::DiscSegment(centre, radius, direction, radius * (2 * fillAmount - 1), buffer);
  }
  context.painter.FillPolygon(std::span<const Vec2>(buffer.data(), count), color);
}

void Image::PaintRing(const UiPaintContext& context, const Color& color) const {
  const Rect2 square = CentredSquare(context.rect);
  const float radius = square.Width() * 0.5f;
  // The band cannot be wider than the radius, where it already reaches the centre.
  const float thickness = std::min(sprite.thickness, radius);
  // The methods other than None all sweep alike: 0.25 gives 90 degrees, negated below to run
  // clockwise.
  const float sweep = fillMethod == FillMethod::None ? 360.0f : 360.0f * fillAmount;
  context.painter.Ring(square.Center(), radius, thickness, color, RadialStart, -sweep);
}

}  // namespace sa
