/*
 * Plays two phases, each by car or on foot, with the same trigger and the same arming for both
 * ways. Each phase builds one `arm` continuation and hands it to whichever move is chosen, which
 * calls it at its end.
 */
#include "stages/kill/KillEvent19.h"

#include "stages/StageSteps.h"

using StageSteps::Continue;

namespace {

/// Where the car, or the agent on foot, ends phase 1.
constexpr sa::Vec3 ThirdVantage{21.5f, 1.5f, 8.94f};

}  // namespace

void KillEvent19::OnEvent() {
  if (Count() == 0) {
    if (StageSteps::Deaths() != StageSteps::GroupSize(defaultTarget)) return;
    // Read before the pause and captured, so a flag changed during the 0.1 s cannot switch the
    // way.
    const bool byCar = StageSteps::CarStage();
    StageSteps::Wait(0.1f, Continue(*this, [byCar](KillEvent19& self) {
                       auto arm = Continue(self, [](KillEvent19& at) { StageSteps::Arm(at, at.onTarget1); });
                       if (byCar) {
                         StageSteps::DriveX(15.19f, 8, arm);
                       } else {
                         StageSteps::Run({14, 1.6f, 9}, 1.5f, [arm] {
                           StageSteps::TurnToDefaultEase(0);
                           arm();
                         });
                       }
                     }));
    // Phase 1 compares the counter with the size of `onTarget1` alone, so the first group's deaths
    // are cleared here.
    StageSteps::ResetDeaths();
    SetCount(Count() + 1);
  } else if (Count() == 1) {
    if (StageSteps::Deaths() != StageSteps::GroupSize(onTarget1)) return;
    auto arm = Continue(*this, [](KillEvent19& at) { StageSteps::Arm(at, at.onTarget2); });
    if (StageSteps::CarStage()) {
      // The car does not wait for the agent's turn: both start together.
      StageSteps::TurnBy(90);
      StageSteps::Drive(ThirdVantage, 8, arm);
    } else {
      // On foot the run starts from the end of the turn, so the agent is facing its new way before
      // it sets off.
      StageSteps::TurnBy(90, [arm] { StageSteps::Run(ThirdVantage, 1.5f, arm); });
    }
    SetCount(Count() + 1);
  }
}
