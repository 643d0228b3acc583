#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "camera/VirtualCameraManager.h"
#include "platform/base/Json.h"
#include "platform/vcam/VirtualCamera.h"
#include "progress/Progress.h"
#include "support/AgentFixture.h"

namespace sa::test {

/// Where the kill scripts' stage puts the agent: the height of every vantage point of the scripts.
inline constexpr Vec3 AgentStart{0, 1.6f, -4};
/// The Default camera's field of view before a script changes it.
inline constexpr float PlainFov = 46;

/// The lives of the stand-in targets of one group, in child order.
using GroupLives = std::vector<int>;

/// The agent's game scene with the real camera rig (its cut-scenes included) and a stage built
/// for one kill script: groups "Group0" (the first, `defaultTarget`), "Group1" (`onTarget1`) and
/// "Group2" (`onTarget2`) of stand-in targets, the agent starting at `AgentStart` facing +z.
class KillFixture : public AgentFixture {
 protected:
  KillFixture() {
    const std::filesystem::path source = std::getenv("SA_SOURCE_DIR");
    std::filesystem::copy(source / "content/cutscenes", content / "cutscenes",
                          std::filesystem::copy_options::recursive);
    const auto path = content / "scenes/CarGame.json";
    std::ifstream in(path);
    Json scene = Json::parse(in);
    in.close();
    for (Json& object : scene["objects"]) {
      if (object["name"] != "Cameras") continue;
      object = Json::parse(R"({
        "prefab": "prefabs/cameras/CameraRig", "name": "Cameras",
        "overrides": {"DefaultCamera:VirtualCamera": {"follow": "/Player", "lookAt": "/Player"}}
      })");
    }
    std::ofstream(path) << scene.dump(1);
  }

  /// Loads the game with a stage whose kill script is `script` and whose groups hold targets of
  /// the given lives, and starts it: the first group is armed.
  void StartWith(const std::string& script, std::vector<GroupLives> groups = {{1, 1}, {1, 1}, {1}}) {
    Json stage = {{"name", "Stage"}};
    stage["components"] = Json::array({
        {{"type", "Stage"}, {"target", "/Stage/Group0"}, {"roundNumber", 3}},
        {{"type", "DefaultStartEvent"}, {"startPosition", {AgentStart.x, AgentStart.y, AgentStart.z}}},
        {{"type", script},
         {"defaultTarget", "/Stage/Group0"},
         {"onTarget1", "/Stage/Group1"},
         {"onTarget2", "/Stage/Group2"}},
    });
    groups.resize(3);
    Json children = Json::array();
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
    stage["children"] = children;
    const auto target = content / ("stages/" + StageManager::StagePath(0) + ".json");
    std::filesystem::create_directories(target.parent_path());
    std::ofstream(target) << stage.dump(1);
    // A level with no tutorial card: an open card holds the game's time at 0.
    Progress(engine.Settings()).Set(Progress::TotalStageNumber, 7);
    LoadGame();
    StartStage();
    ASSERT_EQ(Game().state, PlayerState::Game) << Logged();
    // A known camera to tell a script's field of view from the start script's.
    Cameras().SetFieldOfView(VirtualCameraType::Default, PlainFov);
  }

  /// Every line logged so far, for a failure's message.
  std::string Logged() const {
    std::string all;
    for (const std::string& line : logLines.Lines()) all += line + "\n";
    return all;
  }
  /// Target `index` of group `group`.
  StandInTarget& Target(int group, int index) {
    return TargetAt("Group" + std::to_string(group) + "/Target" + std::to_string(index));
  }
  /// Takes every life of every target of group `group`, one counted death at a time.
  void KillGroup(int group) {
    GameObject& holder = StageObject("Group" + std::to_string(group));
    for (std::size_t i = 0; i < holder.ChildCount(); ++i) {
      StandInTarget& target = *holder.Child(i).GetComponent<StandInTarget>();
      while (target.hp > 0) target.Hit();
    }
  }
  /// Whether every target of group `group` was armed (false for an empty group).
  bool Armed(int group) {
    GameObject& holder = StageObject("Group" + std::to_string(group));
    bool all = holder.ChildCount() > 0;
    for (std::size_t i = 0; i < holder.ChildCount(); ++i) {
      all = all && holder.Child(i).GetComponent<StandInTarget>()->armed;
    }
    return all;
  }
  /// Whether any target of group `group` was armed.
  bool AnyArmed(int group) {
    GameObject& holder = StageObject("Group" + std::to_string(group));
    for (std::size_t i = 0; i < holder.ChildCount(); ++i) {
      if (holder.Child(i).GetComponent<StandInTarget>()->armed) return true;
    }
    return false;
  }
  /// The stage's kill script.
  KillEvent& Script() { return *CurrentStage().killEvent; }
  /// Runs 60-per-second frames until `seconds` more of game time have passed.
  void GameSeconds(double seconds) {
    const double end = GameTime() + seconds;
    // Bounded, so a clock that stopped fails the test instead of hanging it.
    HeadlessRunner(engine).Run(static_cast<std::uint64_t>(seconds * 60 * 20) + 10,
                               [&] { return GameTime() < end - 1e-9; });
    EXPECT_GE(GameTime(), end - 1e-9) << "game time stopped";
  }
  VirtualCameraManager& Cameras() { return *VirtualCameraManager::Instance(); }
  VirtualCamera& DefaultCamera() { return *Cameras().GetCamera(VirtualCameraType::Default); }
  Vec3 AgentPosition() { return Player().GetTransform().Position(); }
  /// The agent's heading in [0, 360).
  float AgentYaw() {
    const Vec3 forward = Player().GetTransform().Forward();
    const float yaw = glm::degrees(std::atan2(forward.x, forward.z));
    return yaw < 0 ? yaw + 360 : yaw;
  }
};

}  // namespace sa::test
