#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/KillEvent.h"
#include "core/TargetManager.h"
#include "platform/base/Json.h"
#include "platform/physics/Rigidbody.h"
#include "stages/BoomDrumcan.h"
#include "stages/DropBoomDrumcan.h"
#include "stages/kill/KillFixture.h"
#include "targets/People.h"
#include "targets/TargetController.h"

namespace sa::test {

/// What the registry held at one call of the stage's kill script.
struct KillCall {
  int livesLeft;
  int deaths;
};

/// A kill script that only notes each call: the lives left and the deaths of the phase then.
class NotingKillEvent : public KillEvent {
 public:
  static constexpr const char* TypeName = "NotingKillEvent";
  std::vector<KillCall> calls;

  static void DescribeFields(FieldList<NotingKillEvent>& fields) { DescribeKillFields(fields); }
  void OnEvent() override {
    const TargetManager& targets = *TargetManager::Instance();
    calls.push_back({targets.targetCount, targets.dieCount});
  }
};

/// The agent's game scene with the real camera rig and a stage on a "Ground" floor built from
/// the real prefabs: the agent starts at `DrumStart` facing +z; `Group1` (the first group) holds
/// the targets and whatever else a test arms; the drums, bystanders and loose bodies stand
/// beside it on the stage.
class DrumFixture : public KillFixture {
 protected:
  static constexpr Vec3 DrumStart{0, 0, -4};

  DrumFixture() { registry.Register<NotingKillEvent>(); }

  static Json Node(const std::string& prefab, const std::string& name, const Vec3& at) {
    return {{"prefab", "prefabs/" + prefab}, {"name", name}, {"position", {at.x, at.y, at.z}}};
  }
  static Json Drum(const std::string& name, const Vec3& at) { return Node("props/Drum", name, at); }
  static Json MonsterDrum(const std::string& name, const Vec3& at) {
    Json drum = Drum(name, at);
    drum["overrides"] = {{"BoomDrumcan", {{"isMonster", true}}}};
    return drum;
  }
  static Json Target(const std::string& name, const Vec3& at) {
    Json target = Node("targets/Target", name, at);
    target["rotation"] = {0, 180, 0};
    return target;
  }
  static Json Bystander(const std::string& name, const Vec3& at) {
    return Node("targets/Bystander", name, at);
  }
  /// A light loose crate on the "Target" layer, resting kinematic until a blast frees it.
  static Json Crate(const std::string& name, const Vec3& at) {
    Json crate = Json::parse(R"({"layer": "Target", "components": [
        {"type": "BoxCollider", "center": [0, 0.3, 0], "size": [0.6, 0.6, 0.6]},
        {"type": "Rigidbody", "mass": 1, "isKinematic": true}]})");
    crate["name"] = name;
    crate["position"] = {at.x, at.y, at.z};
    return crate;
  }

  /// Loads the game with a stage of `group` (its first group) and `others` beside it, and
  /// starts it: the first group is armed.
  void Play(std::vector<Json> group, std::vector<Json> others = {}) {
    Json stage = {{"name", "Stage"}};
    stage["components"] = Json::array({
        {{"type", "Stage"}, {"target", "/Stage/Group1"}, {"roundNumber", 1}},
        {{"type", "DefaultStartEvent"}, {"startPosition", {DrumStart.x, DrumStart.y, DrumStart.z}}},
        {{"type", "NotingKillEvent"}, {"defaultTarget", "/Stage/Group1"}},
    });
    Json children = Json::array({{{"name", "Group1"}, {"children", group}}});
    for (Json& other : others) children.push_back(std::move(other));
    children.push_back({{"prefab", "prefabs/world/Floor"},
                        {"name", "Floor"},
                        {"position", {0, 0, 6}},
                        {"scale", {3, 1, 3}}});
    stage["children"] = children;
    const auto target = content / ("stages/" + StageManager::StagePath(0) + ".json");
    std::filesystem::create_directories(target.parent_path());
    std::ofstream(target) << stage.dump(1);
    Progress(engine.Settings()).Set(Progress::TotalStageNumber, 7);
    LoadGame();
    StartStage();
    ASSERT_EQ(Game().state, PlayerState::Game) << Logged();
    Cameras().SetFieldOfView(VirtualCameraType::Default, PlainFov);
  }

  GameObject& Object(const std::string& path) {
    GameObject* found = CurrentStage().GetGameObject().FindChild(path);
    EXPECT_NE(found, nullptr) << path;
    return *found;
  }
  BoomDrumcan& DrumAt(const std::string& path) { return *Object(path).GetComponent<BoomDrumcan>(); }
  DropBoomDrumcan& DropAt(const std::string& path) { return *Object(path).GetComponent<DropBoomDrumcan>(); }
  TargetController& EnemyAt(const std::string& path) {
    return *Object(path).GetComponent<TargetController>();
  }
  Rigidbody& BodyAt(const std::string& path) { return *Object(path).GetComponent<Rigidbody>(); }
  NotingKillEvent& Kills() { return static_cast<NotingKillEvent&>(Script()); }
  float Fov() { return DefaultCamera().FieldOfView(); }
  /// Runs frames for `seconds` of game time and gives the widest field of view of the gameplay
  /// camera seen on the way.
  float WidestFovOver(double seconds) {
    float widest = Fov();
    const double end = GameTime() + seconds;
    for (int frame = 0; frame < 2000 && GameTime() < end - 1e-9; ++frame) {
      Frames(1);
      widest = std::max(widest, Fov());
    }
    return widest;
  }
};

}  // namespace sa::test
