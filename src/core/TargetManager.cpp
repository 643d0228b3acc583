#include "core/TargetManager.h"

#include "aiming/PlayerController.h"
#include "camera/VirtualCameraManager.h"
#include "core/GameController.h"
#include "core/StageManager.h"
#include "core/Utility.h"
#include "stages/Interaction.h"
#include "targets/Enemy.h"
#include "targets/People.h"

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
  // Children are read by index: arming may re-parent a rider onto a vehicle.
  sa::Ref<sa::GameObject> holder(&group);
  for (std::size_t i = 0; holder && i < holder->ChildCount(); ++i) {
    sa::GameObject& child = holder->Child(i);
    if (Enemy* enemy = child.GetComponent<Enemy>()) {
      enemy->Setting();
    } else if (Interaction* prop = child.GetComponent<Interaction>()) {
      if (prop->isRide) prop->Ride();
    } else if (People* people = child.GetComponent<People>()) {
      if (people->isRdie) people->Ride();
    }
  }
  GameController::Instance()->state = PlayerState::Game;
  Utility::SetTimeScale(Utility::DefualtTimeScale);
  interactionTarget = nullptr;
  lastDeadTarget = nullptr;
  if (PlayerController* player = PlayerController::Instance()) player->state = STATE::IDLE;
}

void TargetManager::CountReset() {
  targetCount = 0;
  dieCount = 0;
  totalDieCount = 0;
}

sa::GameObject* TargetManager::GetLastTarget() const {
  if (sa::GameObject* prop = interactionTarget.Get()) return prop;
  return lastDeadTarget.Get();
}
