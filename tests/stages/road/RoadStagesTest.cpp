/*
 * Checks each row of `RoadLevels` in two ways. The first test reads the level's template from the
 * game's content and compares its root components with the scripts and the `isCarStage` flag the
 * row names. The second plays that one level with the autoplayer and reads the printed stage line
 * for the outcome. `Template` and `ComponentOf` serve the first test and return a value that fails
 * `is_object()` when nothing is found.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <ostream>
#include <regex>
#include <sstream>
#include <string>

#include "RoadStageLevels.h"
#include "bot/AutoplayRunner.h"
#include "bot/GameRunFixture.h"
#include "core/StageManager.h"
#include "platform/base/Json.h"
#include "support/SourceTree.h"

namespace sa::test {
namespace {

/// The template file of `road`'s level, read as the game's content holds it.
Json Template(const RoadLevel& road) {
  std::ifstream in(GameContentDir() + "/stages/" + StageManager::StagePath(road.level - 1) + ".json");
  // A missing file gives null. Malformed text gives a discarded value instead of an exception,
  // because the last argument turns exceptions off; both then fail the caller's `is_object()`
  // check.
  return in ? Json::parse(in, nullptr, false) : Json();
}

/// The root's component of type `type`, or null.
Json ComponentOf(const Json& stage, const std::string& type) {
  for (const Json& component : stage["components"]) {
    if (component.value("type", "") == type) return component;
  }
  return Json();
}

class RoadStageTest : public GameRunFixture, public ::testing::WithParamInterface<RoadLevel> {};

TEST_P(RoadStageTest, ItsTemplateCarriesTheDesignsScriptsAndWay) {
  const RoadLevel& road = GetParam();
  const Json stage = Template(road);
  ASSERT_TRUE(stage.is_object()) << "no template for level " << road.level;
  const Json root = ComponentOf(stage, "Stage");
  ASSERT_TRUE(root.is_object());
  EXPECT_EQ(root.value("isCarStage", false), road.isCarStage);
  EXPECT_TRUE(ComponentOf(stage, road.start).is_object()) << road.start;
  EXPECT_TRUE(ComponentOf(stage, road.kill).is_object()) << road.kill;
  if (road.end) {
    EXPECT_TRUE(ComponentOf(stage, road.end).is_object()) << road.end;
  }
  EXPECT_FALSE(stage.value("comment", "").empty()) << "says what the player sees";
}

TEST_P(RoadStageTest, TheAutoplayerClearsItFromAFreshStore) {
  const RoadLevel& road = GetParam();
  std::ostringstream out;
  const int code = bot::RunAutoplay(engine, road.level, road.level, out);
  // Kept in a named string because `match` holds iterators into it, which must outlive the search.
  const std::string text = out.str();
  EXPECT_EQ(code, 0) << text;
  std::smatch match;
  ASSERT_TRUE(std::regex_search(text, match, StageLine)) << text;
  EXPECT_EQ(std::stoi(match[2]), road.level);
  EXPECT_EQ(match[3], "cleared") << text;
}

INSTANTIATE_TEST_SUITE_P(Designs, RoadStageTest, ::testing::ValuesIn(RoadLevels),
                         [](const auto& info) { return "Design" + std::to_string(info.param.design); });

}  // namespace
}  // namespace sa::test
