#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/StageManager.h"
#include "core/TargetManager.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "stages/Interaction.h"
#include "targets/BoomTargetController.h"
#include "targets/TargetsFixture.h"

namespace sa::test {

/// A prop that notes what the game looked like the moment it was set off: how many times it
/// was, the living count, the kill script's calls so far, the game state, and
/// whether the bomb carrier it belongs to (its parent) was already dead.
class RecordingProp : public Interaction {
 public:
  static constexpr const char* TypeName = "RecordingProp";
  struct Seen {
    int targetCount = -1;
    std::size_t killCalls = 0;
    PlayerState state = PlayerState::Menu;
    bool carrierDead = false;
  };
  int goneOff = 0;
  Seen seen;

  static void DescribeFields(FieldList<RecordingProp>& fields) { DescribeInteractionFields(fields); }
  void OnInteraction() override {
    ++goneOff;
    seen.targetCount = TargetManager::Instance()->targetCount;
    const Stage* stage = StageManager::Instance()->CurrentStage();
    const auto* kill = stage ? stage->GetGameObject().GetComponent<RecordingKillEvent>() : nullptr;
    seen.killCalls = kill ? kill->calls.size() : 0;
    seen.state = GameController::Instance()->state;
    const GameObject* parent = GetGameObject().Parent();
    const auto* carrier = parent ? parent->GetComponent<BoomTargetController>() : nullptr;
    seen.carrierDead = carrier && carrier->isDie;
  }
};

/// The targets' fixture with the movers' own stage templates (tests/targets/movers/content), the
/// recording prop, and the graph "animators/TriggerLog", which has every trigger the movers set
/// and no transition: a trigger once set stays set, so a test reads what the code asked for.
class MoversFixture : public TargetsFixture {
 protected:
  MoversFixture() {
    std::filesystem::copy(
        std::filesystem::path(std::getenv("SA_SOURCE_DIR")) / "tests/targets/movers/content", content,
        std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    registry.Register<RecordingProp>();
  }

  /// Runs 60-per-second frames until `seconds` of game time have passed.
  void GameSeconds(double seconds) {
    const double end = engine.GetTime().GameTime() + seconds;
    HeadlessRunner(engine).Run(100000, [&] { return engine.GetTime().GameTime() < end - 1e-6; });
  }
  /// A bullet-sized trigger body tagged `tag`, away from everything, to be moved through zones.
  GameObject& MakeProjectile(const char* tag) {
    GameObject& shot = engine.GetWorld().CreateObject("Projectile");
    shot.SetTag(tag);
    shot.GetTransform().SetPosition({0, -50, 0});
    shot.AddComponent<Rigidbody>().SetKinematic(true);
    auto& collider = shot.AddComponent<SphereCollider>();
    collider.SetTrigger(true);
    collider.SetRadius(0.1f);
    return shot;
  }
  /// Moves `shot` to `where` and runs frames until a fixed step has seen it there.
  void PutAt(GameObject& shot, const Vec3& where) {
    shot.GetTransform().SetPosition(where);
    Frames(3);
  }
  /// World distance between two points on the ground plane.
  static float Flat(const Vec3& a, const Vec3& b) { return glm::length(Vec2(a.x - b.x, a.z - b.z)); }
};

}  // namespace sa::test
