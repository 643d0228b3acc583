/*
 * Draws one string with an optional shadow and outline, shrinking it to its rectangle when best
 * fit is on. Paint works out the fitted size afresh on each call, so changes to the text, style or
 * rectangle need no invalidation.
 */
#include "platform/ui/Text.h"

#include <algorithm>
#include <utility>

namespace sa {

Text::Text(TextDef def)
    : UiGraphic(def.color),
      text(std::move(def.text)),
      pixelSize(def.pixelSize),
      alignment(def.alignment),
      bold(def.bold),
      outlineWidth(def.outlineWidth),
      outlineColor(def.outlineColor),
      shadowOffset(def.shadowOffset),
      shadowColor(def.shadowColor),
      bestFit(def.bestFit),
      minPixelSize(def.minPixelSize) {}

void Text::SetOutline(float width, const Color& color) {
  outlineWidth = std::max(width, 0.0f);
  outlineColor = color;
}

void Text::SetShadow(Vec2 offset, const Color& color) {
  shadowOffset = offset;
  shadowColor = color;
}

void Text::SetBestFit(bool enabled, float minimum) {
  bestFit = enabled;
  minPixelSize = minimum;
}

float Text::FittedPixelSize(UiPainter& painter, const Rect2& rect) const {
  if (!bestFit || text.empty()) return pixelSize;
  // Text metrics scale linearly with the size, so one measurement gives the fitting size.
  const Vec2 measured = painter.MeasureText(text, pixelSize, bold);
  float scale = 1;
  // The tighter of the two axes wins: 200 by 50 measured in a 100 by 60 rectangle gives scale 0.5,
  // so size 48 becomes 24.
  if (measured.x > rect.Width() && measured.x > 0) scale = std::min(scale, rect.Width() / measured.x);
  if (measured.y > rect.Height() && measured.y > 0) scale = std::min(scale, rect.Height() / measured.y);
  // The floor is capped at pixelSize, so a size of 10 with a minimum of 12 stays 10 instead of
  // growing.
  return std::max(pixelSize * scale, std::min(minPixelSize, pixelSize));
}

void Text::Paint(const UiPaintContext& context) const {
  if (text.empty()) return;
  const Color color = context.Apply(GetColor());
  if (color.a <= 0) return;
  TextStyle style;
  style.pixelSize = FittedPixelSize(context.painter, context.rect);
  style.alignment = alignment;
  style.bold = bold;
  // Drawn first so that the text lands on top; the style's outline width is still 0 here, so the
  // shadow has no outline.
  if (shadowOffset != Vec2(0, 0)) {
    style.color = context.Apply(shadowColor);
    // The shadow fades with the text it belongs to.
    style.color.a *= GetColor().a;
    if (style.color.a > 0) context.painter.DrawText(text, context.rect.Translated(shadowOffset), style);
  }
  style.color = color;
  style.outlineWidth = outlineWidth;
  style.outlineColor = context.Apply(outlineColor);
  // Uses the text's own alpha because Apply has already multiplied in the group's; color.a would
  // count the group twice.
  style.outlineColor.a *= GetColor().a;
  context.painter.DrawText(text, context.rect, style);
}

}  // namespace sa
