#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace sa {

/// The procedural shapes an image can show; there are no bitmap sprites.
enum class SpriteShape { Rect, RoundedRect, Circle, Ring, Icon };

/// Vector icons of the game's own design, drawn in the largest square centred in the rectangle.
enum class IconKind {
  Play,
  Pause,
  Gear,
  SoundOn,
  SoundOff,
  MusicNote,
  Vibration,
  Lock,
  Coin,
  Star,
  Skull,
  Arrow,
  Check,
  Cross,
  Home,
  Retry,
  Crosshair,
};

/// Number of `IconKind` values.
inline constexpr int IconKindCount = static_cast<int>(IconKind::Crosshair) + 1;

/// What an image draws: a shape with its parameters. A plain value, cheap to copy and swap
/// (a toggle's on and off faces are two sprites).
struct Sprite {
  SpriteShape shape = SpriteShape::Rect;
  float radius = 0;     ///< corner radius of a RoundedRect, local units
  float thickness = 0;  ///< band width of a Ring, local units
  IconKind icon = IconKind::Play;

  /// A filled rectangle.
  static Sprite Rect() { return {}; }
  /// A rectangle with corners rounded by `radius`.
  static Sprite RoundedRect(float radius) { return {.shape = SpriteShape::RoundedRect, .radius = radius}; }
  /// The largest disc centred in the rectangle.
  static Sprite Circle() { return {.shape = SpriteShape::Circle}; }
  /// The largest ring centred in the rectangle, `thickness` wide.
  static Sprite Ring(float thickness) { return {.shape = SpriteShape::Ring, .thickness = thickness}; }
  /// A named vector icon.
  static Sprite Icon(IconKind kind) { return {.shape = SpriteShape::Icon, .icon = kind}; }

  friend bool operator==(const Sprite&, const Sprite&) = default;
};

/// The text form content writes a sprite in: "Rect", "RoundedRect:24" (corner radius),
/// "Circle", "Ring:12" (band width) or "Icon:pause" (an icon's content name).
std::string SpriteName(const Sprite& sprite);
/// The sprite a text form names, or nothing when it names none (an unknown shape or icon, a
/// missing or negative number).
std::optional<Sprite> ParseSprite(std::string_view name);

/// Content name of an icon ("play", "sound_off", …).
std::string_view IconName(IconKind kind);
/// The icon with this content name, or nothing.
std::optional<IconKind> ParseIconKind(std::string_view name);

}  // namespace sa
