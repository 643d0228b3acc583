/*
 * Walks a world's object trees for living targets and orders them by how recently the current
 * stage armed their group. Living asks ArmedGroups for the group holders once, filters each
 * candidate through IsAlive, and has RankOf match its ancestors against that list. The order of
 * the list carries the phase, so its last entry must stay the running one. Nothing is cached
 * between calls; each reads the stage and kill script afresh.
 */
#include "bot/TargetPicker.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "core/KillEvent.h"
#include "core/Stage.h"
#include "core/StageManager.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "stages/BoomDrumcan.h"
#include "targets/Enemy.h"

namespace sa::bot {

std::vector<const GameObject*> TargetPicker::ArmedGroups(const World& world) {
  std::vector<const GameObject*> groups;
  // NOTE: found, not `StageManager::Instance()`, which would create a stage manager in a world without one.
  const StageManager* stages = world.FindObjectOfType<StageManager>();
  const Stage* stage = stages ? stages->CurrentStage() : nullptr;
  if (!stage) return groups;
  const KillEvent* script = stage->killEvent.Get();
  const GameObject* first =
      script && script->defaultTarget ? script->defaultTarget.Get() : stage->target.Get();
  // Pushed even when null, because RankOf reads position as phase; a null entry simply matches no
  // ancestor.
  groups.push_back(first);
  if (!script) return groups;
  const GameObject* later[] = {script->onTarget1.Get(), script->onTarget2.Get(), script->onTarget3.Get()};
  // With count 2 the list is first, onTarget1, onTarget2, and onTarget2 is the running group. The
  // cap at 3 keeps the index inside the array.
  for (std::int32_t phase = 1; phase <= script->count && phase <= 3; ++phase)
    groups.push_back(later[phase - 1]);
  return groups;
}

std::vector<const GameObject*> TargetPicker::LaterGroups(const World& world) {
  std::vector<const GameObject*> groups;
  const StageManager* stages = world.FindObjectOfType<StageManager>();
  const Stage* stage = stages ? stages->CurrentStage() : nullptr;
  const KillEvent* script = stage ? stage->killEvent.Get() : nullptr;
  if (!script) return groups;
  const GameObject* later[] = {script->onTarget1.Get(), script->onTarget2.Get(), script->onTarget3.Get()};
  // Count 1 yields phases 2 and 3; the floor of 1 keeps a negative count from indexing before the
  // array.
  for (std::int32_t phase = std::max<std::int32_t>(script->count + 1, 1); phase <= 3; ++phase) {
    if (later[phase - 1]) groups.push_back(later[phase - 1]);
  }
  return groups;
}

TargetRank TargetPicker::RankOf(const GameObject& target, const std::vector<const GameObject*>& groups) {
  // The climb starts at the parent, so a holder is not a member of its own group, and the nearest
  // listed ancestor decides.
  for (const GameObject* at = target.Parent(); at; at = at->Parent()) {
    for (std::size_t i = 0; i < groups.size(); ++i) {
      if (groups[i] != at) continue;
      return i + 1 == groups.size() ? TargetRank::Current : TargetRank::Earlier;
    }
  }
  return TargetRank::Unarmed;
}

bool TargetPicker::IsAlive(const GameObject& target) {
  if (!target.IsActiveInHierarchy()) return false;
  // An Enemy component settles the answer alone; the drum test is reached only without one.
  if (const Enemy* enemy = target.GetComponent<Enemy>()) return enemy->IsActiveAndEnabled() && !enemy->isDie;
  if (const BoomDrumcan* drum = target.GetComponent<BoomDrumcan>()) {
    return drum->IsActiveAndEnabled() && drum->isMonster && !drum->isUse;
  }
  return false;
}

std::vector<LivingTarget> TargetPicker::Living(const World& world, const Vec3& gun) {
  std::vector<LivingTarget> living;
  const std::vector<const GameObject*> groups = ArmedGroups(world);
  std::vector<Enemy*> enemies;
  std::vector<BoomDrumcan*> drums;
  const auto add = [&](GameObject& object) {
    if (!IsAlive(object)) return;
    const Vec3 position = object.GetTransform().Position();
    living.push_back({Ref<GameObject>(&object), position,
                      glm::distance(Vec2(position.x, position.z), Vec2(gun.x, gun.z)),
                      RankOf(object, groups)});
  };
  for (std::size_t i = 0; i < world.RootCount(); ++i) {
    const GameObject& root = world.Root(i);
    enemies.clear();
    drums.clear();
    root.GetComponentsInChildren<Enemy>(enemies);
    root.GetComponentsInChildren<BoomDrumcan>(drums);
    for (Enemy* enemy : enemies) add(enemy->GetGameObject());
    for (BoomDrumcan* drum : drums) add(drum->GetGameObject());
  }
  std::stable_sort(living.begin(), living.end(), [](const LivingTarget& a, const LivingTarget& b) {
    // Compares enumerator order, so reordering TargetRank changes the result: a Current target 30
    // away precedes an Earlier one 5 away.
    if (a.rank != b.rank) return a.rank < b.rank;
    return a.distance < b.distance;
  });
  return living;
}

}  // namespace sa::bot
