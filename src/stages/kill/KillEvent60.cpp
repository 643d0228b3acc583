/*
 * Plays one or two moves whose positions and angles are fields: a finished group leads to a 0.3 s
 * pause, a 1.5 s run, a turn and the arming of the next group. OnEvent picks the move by the phase
 * count, and MoveOn carries it out and raises that count. The two Get methods fill the move fields
 * from a current pose.
 */
#include "stages/kill/KillEvent60.h"

#include "aiming/PlayerController.h"
#include "platform/engine/Engine.h"
#include "platform/tween/TweenEngine.h"
#include "stages/StageSteps.h"

using StageSteps::Continue;

namespace {

/// How long each of the script's runs lasts and how long after the trigger it starts.
constexpr float RunSeconds = 1.5f;
constexpr float PauseSeconds = 0.3f;

}  // namespace

std::span<const char* const> KillEvent60::PhaseGroups() const {
  if (isStageThree) return ThreeGroups;
  return TwoGroups;
}

void KillEvent60::OnEvent() {
  if (Count() == 0) {
    if (StageSteps::Deaths() != StageSteps::GroupSize(defaultTarget)) return;
    StageSteps::Wait(PauseSeconds, Continue(*this, [](KillEvent60& self) {
                       self.MoveOn(self.firstMovePosition, self.firstMoveEndRotation,
                                   &KillEvent60::onTarget1);
                     }));
  } else if (Count() == 1 && isStageThree) {
    if (StageSteps::Deaths() != StageSteps::GroupSize(onTarget1)) return;
    StageSteps::Wait(PauseSeconds, Continue(*this, [](KillEvent60& self) {
                       self.MoveOn(self.secondMovePosiiton, self.secondMoveEndRotation,
                                   &KillEvent60::onTarget2);
                     }));
  }
}

void KillEvent60::MoveOn(const sa::Vec3& position, const sa::Vec3& angles,
                         sa::Ref<sa::GameObject> KillEvent60::*group) {
  // `angles` is copied into the callback, so the turn uses the values from the start of the run;
  // `group` only names a member, whose reference is read when the turn ends.
  StageSteps::Run(position, RunSeconds, Continue(*this, [angles, group](KillEvent60& self) {
                    sa::Engine::Current()
                        .Tweens()
                        .Rotate(PlayerController::Instance()->GetTransform(), angles, StageSteps::TurnSeconds,
                                sa::RotateMode::Fast)
                        .SetEase(sa::Ease::Linear)
                        .OnComplete(Continue(
                            self, [group](KillEvent60& turned) { StageSteps::Arm(turned, turned.*group); }));
                  }));
  // Phase 1 compares the total with `onTarget1` alone, so it must restart from 0: groups of 3 and
  // 4 need 4 more deaths, not 7.
  StageSteps::ResetDeaths();
  SetCount(Count() + 1);
}

void KillEvent60::GetFirstMove() {
  sa::GameObject* player = GetWorld().FindWithTag("Player");
  // Without a tagged object, both fields keep their earlier values.
  if (!player) return;
  firstMovePosition = player->GetTransform().LocalPosition();
  firstMoveEndRotation = player->GetTransform().LocalEulerAngles();
}

void KillEvent60::GetSecondMove() {
  PlayerController* player = PlayerController::Instance();
  if (!player) return;
  secondMovePosiiton = player->GetTransform().Position();
  secondMoveEndRotation = player->GetTransform().EulerAngles();
}
