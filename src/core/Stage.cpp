#include "core/Stage.h"

#include "aiming/PlayerAnimatorController.h"
#include "core/EndEvent.h"
#include "core/KillEvent.h"
#include "core/ObjectPoolingManager.h"
#include "core/StageManager.h"
#include "core/StartEvent.h"
#include "core/TargetManager.h"
#include "platform/engine/Engine.h"

void Stage::DescribeFields(sa::FieldList<Stage>& fields) {
  fields.Add("target", &Stage::target)
      .Add("monsterCarManager", &Stage::monsterCarManager)
      .Add("road", &Stage::road)
      .Add("isCarStage", &Stage::isCarStage)
      .Add("roundNumber", &Stage::roundNumber)
      .Add("isLanding", &Stage::isLanding)
      .Add("isBoss", &Stage::isBoss);
}

void Stage::OnEnable() {
  StageManager::Instance()->currentStage = this;
  if (PlayerAnimatorController* animator = PlayerAnimatorController::Instance()) {
    animator->ResetAnimation();
    if (isLanding) animator->Landing();
  }
  // Any of the three may be missing; the reference is then empty, and StageManager tests it before
  // use.
  startEvent = GetGameObject().GetComponent<StartEvent>();
  killEvent = GetGameObject().GetComponent<KillEvent>();
  endEvent = GetGameObject().GetComponent<EndEvent>();
}

void Stage::OnDisable() {
  // Disabling is also how a world tears its stages down: with no pools left there is nothing to
  // take back, and asking with Instance() would build a pool manager inside the teardown.
  if (ObjectPoolingManager* pools = ObjectPoolingManager::Existing()) pools->AllReturn();
}

void Stage::StageStart() { (void)sa::Engine::Current().Routines().Start(*this, CheckReturnTarget()); }

sa::Routine Stage::CheckReturnTarget() {
  // The first look is immediate, so a present group is armed in the frame the script runs.
  for (;;) {
    sa::GameObject* holder = target.Get();
    if (holder && holder->ChildCount() > 0) {
      TargetManager::Require().OnTarget(*holder);
      co_return;
    }
    co_await sa::NextFrame{};
  }
}
