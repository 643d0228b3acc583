#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sa::app {

/// The screens a screenshot run can play the game to (`--screen NAME`).
enum class Screen {
  Title,      ///< the title: start control, menu bar, level and money, settings corner
  Stroke,     ///< a stage in play with the autoplayer's finger half-way through a stroke
  Cleared,    ///< the cleared panel once its gauge has risen and its next control is up
  Failed,     ///< the failed panel after a target shot the agent, no shot having been fired
  Agents,     ///< the agent panel, opened from the title's agents control
  Pause,      ///< the pause panel, opened from the corner button during play
  Settings,   ///< the settings panel, opened from the corner button on the title
  Victory,    ///< the victory camera once its lens has closed in on the stage's last kill
  LastShot,   ///< the camera riding the stage's last shot, in its slow motion and frame
  Tutorial,   ///< the tutorial card of the stage (level 1 or 5) once it has opened over play
  Shatter,    ///< a window of the stage a moment after it shattered, its shards in the air
  Drop,       ///< a hanging load of the stage a moment into its fall
  Blast,      ///< a moment after the stage's first explosive drum went off
  CarIn,      ///< an enemy car of the stage part of the way through its drive in
  TruckBoom,  ///< a moment after an explosive truck of the stage met a car and went off
};

/// The screen called `name` on the command line ("title", "stroke", …), or nothing.
std::optional<Screen> ParseScreen(std::string_view name);
/// The command-line name of `screen`.
std::string_view ScreenName(Screen screen);
/// Every screen's command-line name, in the order of the enumeration.
std::vector<std::string> ScreenNameList();
/// Every screen's command-line name, joined by "|" (for the usage text).
std::string ScreenNames();

}  // namespace sa::app
