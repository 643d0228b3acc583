#include "platform/ui/Sprite.h"

#include <array>

namespace sa {
namespace {

constexpr std::array<std::string_view, IconKindCount> IconNames = {
    "play", "pause", "gear",  "sound_on", "sound_off", "music_note", "vibration", "lock",     "coin",
    "star", "skull", "arrow", "check",    "cross",     "home",       "retry",     "crosshair"};

}  // namespace

std::string_view IconName(IconKind kind) { return IconNames[static_cast<std::size_t>(kind)]; }

std::optional<IconKind> ParseIconKind(std::string_view name) {
  for (std::size_t i = 0; i < IconNames.size(); ++i) {
    if (IconNames[i] == name) return static_cast<IconKind>(i);
  }
  return std::nullopt;
}

}  // namespace sa
