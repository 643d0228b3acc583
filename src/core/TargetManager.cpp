/*
 * Counts the targets still standing, arms a group for play and turns the last death into a
 * victory. A Stage hands its first group to OnTarget; Death lowers the count, and CheckVictory
 * acts once it is zero. StageManager reads the same count to judge a clear and empties it through
 * CountReset between attempts.
 */
#include "core/TargetManager.h"

#include <vector>

#include "aiming/PlayerController.h"
#include "camera/VirtualCameraManager.h"
#include "core/GameController.h"
#include "core/StageManager.h"
#include "core/Utility.h"
#include "stages/Interaction.h"
#include "targets/Enemy.h"
#include "targets/People.h"

// Only counts; victory is tested separately by CheckVictory, which has to come after it to see the
// new number.
void TargetManager::Death() {
  --targetCount;
  ++dieCount;
  ++totalDieCount;
}

void TargetManager::CheckVictory(sa::GameObject* lastKill) {
  if (targetCount != 0) return;
  Utility::SetTimeScale(Utility::MonsterDieTimeScale);
  if (lastKill) lastDeadTarget = lastKill;
  if (VirtualCameraManager* cameras = VirtualCameraManager::Instance()) cameras->PlayerVictory();
  StageManager::Instance()->IsVictory();
}

void TargetManager::OnTarget(sa::GameObject& group) {
  // The group is read before anyone is armed: a walking rider is re-parented onto its car as
  // it is armed, which would shift the next child under the reading index and skip it.
  std::vector<sa::Ref<sa::GameObject>> members;
  members.reserve(group.ChildCount());
  for (std::size_t i = 0; i < group.ChildCount(); ++i) members.emplace_back(&group.Child(i));
  // The size is noted before arming, so riders that leave the group do not lower it.
  RememberArmed(group, static_cast<int>(members.size()));
  for (const sa::Ref<sa::GameObject>& member : members) {
    sa::GameObject* found = member.Get();
    // Arming an earlier member may have removed this one.
    if (!found) continue;
    sa::GameObject& child = *found;
    if (Enemy* enemy = child.GetComponent<Enemy>()) {
      enemy->Setting();
    } else if (Interaction* prop = child.GetComponent<Interaction>()) {
      if (prop->isRide) prop->Ride();
    } else if (People* people = child.GetComponent<People>()) {
      if (people->isRdie) people->Ride();
    }
  }
  GameController::Require().state = PlayerState::Game;
  Utility::SetTimeScale(Utility::DefualtTimeScale);
  interactionTarget = nullptr;
  lastDeadTarget = nullptr;
  if (PlayerController* player = PlayerController::Instance()) player->state = STATE::IDLE;
}

void TargetManager::CountReset() {
  targetCount = 0;
  dieCount = 0;
  totalDieCount = 0;
  armedGroups.clear();
}

// Arming a group again overwrites its size, so a group has one entry at most.
void TargetManager::RememberArmed(const sa::GameObject& group, int size) {
  for (ArmedGroup& armed : armedGroups) {
    if (armed.group == &group) {
      armed.size = size;
      return;
    }
  }
  armedGroups.push_back({&group, size});
}

int TargetManager::ArmedSize(const sa::GameObject& group) const {
  for (const ArmedGroup& armed : armedGroups) {
    if (armed.group == &group) return armed.size;
  }
  // Tells a group that was not armed from one armed while empty, which gives 0.
  return -1;
}

sa::GameObject* TargetManager::GetLastTarget() const {
  // An interaction prop takes precedence over the last kill.
  if (sa::GameObject* prop = interactionTarget.Get()) return prop;
  return lastDeadTarget.Get();
}
