#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace sa {

class IconSet;
struct IconShape;

/// The procedural shapes an image can show; there are no bitmap sprites.
enum class SpriteShape { Rect, RoundedRect, Circle, Ring, Icon };

/// What an image draws: a shape with its parameters. A plain value, cheap to copy and swap
/// (a toggle's on and off faces are two sprites).
struct Sprite {
  SpriteShape shape = SpriteShape::Rect;
  float radius = 0;                 ///< corner radius of a RoundedRect, local units
  float thickness = 0;              ///< band width of a Ring, local units
  const IconShape* icon = nullptr;  ///< the vector icon of an Icon (not owned; a constant of the game)

  /// A filled rectangle.
  static Sprite Rect() { return {}; }
  /// A rectangle with corners rounded by `radius`.
  static Sprite RoundedRect(float radius) { return {.shape = SpriteShape::RoundedRect, .radius = radius}; }
  /// The largest disc centred in the rectangle.
  static Sprite Circle() { return {.shape = SpriteShape::Circle}; }
  /// The largest ring centred in the rectangle, `thickness` wide.
  static Sprite Ring(float thickness) { return {.shape = SpriteShape::Ring, .thickness = thickness}; }
  /// A vector icon, drawn in the largest square centred in the rectangle.
  static Sprite Icon(const IconShape& shape) { return {.shape = SpriteShape::Icon, .icon = &shape}; }

  friend bool operator==(const Sprite&, const Sprite&) = default;
};

/// The text form content writes a sprite in: "Rect", "RoundedRect:24" (corner radius),
/// "Circle", "Ring:12" (band width) or "Icon:pause" (an icon's content name).
std::string SpriteName(const Sprite& sprite);
/// The sprite a text form names, with icons looked up in `icons`; nothing when it names none
/// (an unknown shape or icon, a missing or negative number).
std::optional<Sprite> ParseSprite(std::string_view name, const IconSet& icons);

}  // namespace sa
