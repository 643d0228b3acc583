/*
 * Converts sprites to their text form and back. Both directions share one grammar, a shape name
 * with an optional argument after a colon, so a shape added to one needs adding to the other.
 */
#include "platform/ui/Sprite.h"

#include <charconv>
#include <cmath>

#include "platform/ui/Icon.h"

namespace sa {
namespace {

// Reads the number after "Shape:"; content may write "24" or "24.5", never a negative width.
std::optional<float> ParseSize(std::string_view text) {
  float value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be consumed, so "24px" fails although 24 was read. The finite check is
  // needed because from_chars also accepts "inf" and "nan".
  if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value) || value < 0) {
    return std::nullopt;
  }
  return value;
}

std::string FormatSize(float value) {
  char buffer[32];
  // Without a precision, to_chars writes the shortest text that reads back as the same float, such
  // as "24" or "0.1". It adds no terminator, hence the string is built up to `end`.
  const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
  return error == std::errc() ? std::string(buffer, end) : std::string("0");
}

}  // namespace

std::string SpriteName(const Sprite& sprite) {
  switch (sprite.shape) {
    case SpriteShape::Rect:
      return "Rect";
    case SpriteShape::RoundedRect:
      return "RoundedRect:" + FormatSize(sprite.radius);
    case SpriteShape::Circle:
      return "Circle";
    case SpriteShape::Ring:
      return "Ring:" + FormatSize(sprite.thickness);
    case SpriteShape::Icon:
      // A missing icon leaves the part after the colon empty.
      return "Icon:" + std::string(sprite.icon ? sprite.icon->name : std::string_view());
  }
  return "Rect";
}

std::optional<Sprite> ParseSprite(std::string_view name, const IconSet& icons) {
  const std::size_t colon = name.find(':');
  const std::string_view shape = name.substr(0, colon);
  // Kept apart from an empty argument, so "Rect:" is refused while "Rect" is accepted.
  const bool hasArgument = colon != std::string_view::npos;
  const std::string_view argument = hasArgument ? name.substr(colon + 1) : std::string_view();
  if (shape == "Rect" && !hasArgument) return Sprite::Rect();
  if (shape == "Circle" && !hasArgument) return Sprite::Circle();
  if (shape == "RoundedRect" && hasArgument) {
    // A bad number falls through to the final nullopt, since no later shape matches.
    if (const auto radius = ParseSize(argument)) return Sprite::RoundedRect(*radius);
  }
  if (shape == "Ring" && hasArgument) {
    if (const auto thickness = ParseSize(argument)) return Sprite::Ring(*thickness);
  }
  if (shape == "Icon" && hasArgument) {
    if (const IconShape* icon = icons.Find(argument)) return Sprite::Icon(*icon);
  }
  return std::nullopt;
}

}  // namespace sa
