/*
 * Maps screens to their command-line names and back through one table, which each function here
 * scans in row order, so parsing, printing and listing share the same spelling.
 */
#include "app/Screen.h"

#include <array>
#include <utility>

namespace sa::app {
namespace {

// Row order is the order of both lists. Raising the count without adding a row leaves a zeroed
// pair, so an empty name would parse as `Title`.
constexpr std::array<std::pair<Screen, std::string_view>, 15> Names{{
    {Screen::Title, "title"},
    {Screen::Stroke, "stroke"},
    {Screen::Cleared, "cleared"},
    {Screen::Failed, "failed"},
    {Screen::Agents, "agents"},
    {Screen::Pause, "pause"},
    {Screen::Settings, "settings"},
    {Screen::Victory, "victory"},
    {Screen::LastShot, "lastshot"},
    {Screen::Tutorial, "tutorial"},
    {Screen::Shatter, "shatter"},
    {Screen::Drop, "drop"},
    {Screen::Blast, "blast"},
    {Screen::CarIn, "carin"},
    {Screen::TruckBoom, "truckboom"},
}};

}  // namespace

std::optional<Screen> ParseScreen(std::string_view name) {
  for (const auto& [screen, text] : Names) {
    // The match is exact and case-sensitive: "pause" is found, "Pause" is not.
    if (text == name) return screen;
  }
  return std::nullopt;
}

std::string_view ScreenName(Screen screen) {
  for (const auto& [candidate, text] : Names) {
    if (candidate == screen) return text;
  }
  // Reached only by a value without a row.
  return "?";
}

std::vector<std::string> ScreenNameList() {
  std::vector<std::string> names;
  for (const auto& [screen, text] : Names) names.emplace_back(text);
  return names;
}

std::string ScreenNames() {
  std::string joined;
  for (const auto& [screen, text] : Names) {
    if (!joined.empty()) joined += '|';
    joined += text;
  }
  return joined;
}

}  // namespace sa::app
