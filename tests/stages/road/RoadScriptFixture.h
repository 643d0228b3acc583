#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/base/Json.h"
#include "stages/kill/KillFixture.h"

namespace sa::test {

/// A stage written in code around the road scripts a test names: a start script, a kill script
/// over groups "Group0" to "Group2" of stand-in targets, an optional end script, the stage's
/// `isCarStage`, and a plain "Road" object at the origin for the scripts that scroll one.
struct RoadStage {
  Json start = {{"type", "DefaultStartEvent"}, {"startPosition", {AgentStart.x, AgentStart.y, AgentStart.z}}};
  Json kill = Json();  ///< the kill component; its group fields are filled in
  Json end = Json();   ///< the end component, or none
  bool isCarStage = false;
  std::vector<GroupLives> groups = {{1, 1}, {1, 1}, {1}};
  Json children = Json::array();  ///< further objects of the stage
};

/// The kill scripts' game scene (the agent, its car, the real camera rig) with a road stage.
class RoadScriptFixture : public KillFixture {
 protected:
  /// Writes the stage into slot 0 and loads the game: the stage is set up and waits in the menu.
  void Load(const RoadStage& road) {
    Json components = Json::array({{{"type", "Stage"},
                                    {"target", "/Stage/Group0"},
                                    {"roundNumber", 3},
                                    {"isCarStage", road.isCarStage}},
                                   road.start});
    if (!road.kill.is_null()) {
      Json kill = road.kill;
      kill["defaultTarget"] = "/Stage/Group0";
      kill["onTarget1"] = "/Stage/Group1";
      kill["onTarget2"] = "/Stage/Group2";
      components.push_back(kill);
    }
    if (!road.end.is_null()) components.push_back(road.end);
    Json children = Json::array({{{"name", "Road"}}});
    std::vector<GroupLives> groups = road.groups;
    groups.resize(3);
    for (std::size_t g = 0; g < groups.size(); ++g) {
      Json targets = Json::array();
      for (std::size_t t = 0; t < groups[g].size(); ++t) {
        targets.push_back(
            {{"name", "Target" + std::to_string(t)},
             {"position", {2.0 * static_cast<double>(t), 0, 20.0 + 5.0 * static_cast<double>(g)}},
             {"components", Json::array({{{"type", "StandInTarget"}, {"lives", groups[g][t]}}})}});
      }
      children.push_back({{"name", "Group" + std::to_string(g)}, {"children", targets}});
    }
    for (const Json& child : road.children) children.push_back(child);
    const auto target = content / ("stages/" + StageManager::StagePath(0) + ".json");
    std::filesystem::create_directories(target.parent_path());
    std::ofstream(target) << Json{{"name", "Stage"}, {"components", components}, {"children", children}}.dump(
        1);
    // A level with no tutorial card: an open card holds the game's time at 0.
    Progress(engine.Settings()).Set(Progress::TotalStageNumber, 7);
    LoadGame();
  }
  /// Loads the stage and starts it: the start script's opening runs and the first group is armed.
  void Start(const RoadStage& road) {
    ASSERT_NO_FATAL_FAILURE(Load(road));
    StartStage();
  }

  Transform& Road() { return StageObject("Road").GetTransform(); }
  Transform& CarBody() { return Car().GetTransform(); }
  /// Whether the agent rides in the player's car.
  bool Seated() { return Player().GetGameObject().Parent() == &Car().GetGameObject(); }
  /// Whether the player's car is shown.
  bool CarShown() { return Car().meshFilter.Get() && Car().meshFilter->ActiveSelf(); }
};

/// A script component as a stage writes it, with its designer fields.
inline Json Component(const char* type, Json fields = Json::object()) {
  fields["type"] = type;
  return fields;
}

}  // namespace sa::test
