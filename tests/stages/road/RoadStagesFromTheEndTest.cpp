#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include "RoadScriptFixture.h"
#include "RoadStageLevels.h"
#include "bot/AutoplayRunner.h"
#include "bot/GameRunFixture.h"
#include "core/StageManager.h"
#include "platform/base/Json.h"
#include "support/SourceTree.h"

namespace sa::test {
namespace {

/// The road stages of the last designs, and the levels they play as: the one place this file
/// writes their level numbers.
constexpr RoadLevel FromTheEndLevels[] = {
    {31, 41, true, "StartEvent31", "KillEvent31", "EndCarForward"},
    {60, 42, false, "StartEvent60", "KillEvent60", nullptr},
};

/// The template file of `road`'s level, read as the game's content holds it.
Json Template(const RoadLevel& road) {
  std::ifstream in(GameContentDir() + "/stages/" + StageManager::StagePath(road.level - 1) + ".json");
  return in ? Json::parse(in, nullptr, false) : Json();
}

/// The root's component of type `type`, or null.
Json ComponentOf(const Json& stage, const std::string& type) {
  for (const Json& component : stage["components"]) {
    if (component.value("type", "") == type) return component;
  }
  return Json();
}

class RoadStageFromTheEndTest : public GameRunFixture, public ::testing::WithParamInterface<RoadLevel> {};

TEST_P(RoadStageFromTheEndTest, ItsTemplateCarriesTheDesignsScriptsAndWay) {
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

TEST_P(RoadStageFromTheEndTest, TheAutoplayerClearsItFromAFreshStore) {
  const RoadLevel& road = GetParam();
  std::ostringstream out;
  const int code = bot::RunAutoplay(engine, road.level, road.level, out);
  const std::string text = out.str();
  EXPECT_EQ(code, 0) << text;
  std::smatch match;
  ASSERT_TRUE(std::regex_search(text, match, StageLine)) << text;
  EXPECT_EQ(std::stoi(match[2]), road.level);
  EXPECT_EQ(match[3], "cleared") << text;
}

INSTANTIATE_TEST_SUITE_P(Designs, RoadStageFromTheEndTest, ::testing::ValuesIn(FromTheEndLevels),
                         [](const auto& info) { return "Design" + std::to_string(info.param.design); });

/// A designer's own layout that leaves `virtualCameraField` out (0) or writes a lens no camera
/// takes: the stage still starts, the camera keeps a lens it can take and the fault is logged.
class StartEvent60LensTest : public RoadScriptFixture, public ::testing::WithParamInterface<double> {};

TEST_P(StartEvent60LensTest, ABadLensIsReportedAndLeavesTheCameraAlone) {
  ASSERT_NO_FATAL_FAILURE(Start({.start = Component("StartEvent60", {{"startPosition", {1, 1.6, -2}},
                                                                     {"virtualCameraField", GetParam()}})}));
  GameSeconds(0.5);
  const float lens = DefaultCamera().FieldOfView();
  EXPECT_GT(lens, 0);
  EXPECT_LT(lens, 180);
  EXPECT_LT(glm::distance(AgentPosition(), Vec3{1, 1.6f, -2}), 1e-3f) << "the pose is still taken";
  EXPECT_NE(Logged().find("virtualCameraField"), std::string::npos) << Logged();
}

INSTANTIATE_TEST_SUITE_P(Lenses, StartEvent60LensTest, ::testing::Values(0.0, -20.0, 180.0, 400.0));

}  // namespace
}  // namespace sa::test
