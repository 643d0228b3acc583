#pragma once
#include "platform/base/Math.h"
#include "platform/ui/Rect2.h"
#include "platform/ui/Sprite.h"

namespace sa {

class UiPainter;

/// Draws the game's vector icons from painter primitives. Each icon is designed in a square of
/// side 2 centred on the origin and scaled into the largest square centred in the target.
class IconPainter {
 public:
  /// Paints `kind` in `color` into the square centred in `rect` (local units). Details that
  /// must read as holes (the skull's eyes) are drawn in a dark shade with the same alpha.
  static void Paint(UiPainter& painter, IconKind kind, const Rect2& rect, const Color& color);
};

}  // namespace sa
