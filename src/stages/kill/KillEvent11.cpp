/*
 * Leads the agent through two phases on foot, each released when the counted deaths equal the size
 * of the group being fought. OnEvent picks the phase by Count() and starts its first run; the rest
 * follows through continuations, EndEvent1 in phase 0, EndEvent2 and then Envent2Next1 in phase 1,
 * and the last step of each chain arms the next group.
 */
#include "stages/kill/KillEvent11.h"

#include "stages/StageSteps.h"

using StageSteps::Continue;

void KillEvent11::OnEvent() {
  if (Count() == 0) {
    if (StageSteps::Deaths() != StageSteps::GroupSize(defaultTarget)) return;
    StageSteps::Run({0, 1.6f, -0.9f}, 1, Continue(*this, &KillEvent11::EndEvent1));
    SetCount(Count() + 1);
    // Phase 1 reads the same counter, so the first group must not stay in it: with groups of 3 and
    // 2, a kept total would go on to 4 and 5 and never equal 2.
    StageSteps::ResetDeaths();
  } else if (Count() == 1) {
    if (StageSteps::Deaths() != StageSteps::GroupSize(onTarget1)) return;
    // The camera holds its place while the agent runs round the corner out of its frame.
    StageSteps::CameraOn(VirtualCameraType::Default, nullptr);
    StageSteps::Run({-8.8f, 1.6f, -1.96f}, 0.5f, Continue(*this, &KillEvent11::EndEvent2));
    SetCount(Count() + 1);
  }
}

void KillEvent11::EndEvent1() {
  StageSteps::TurnBy(-90, Continue(*this, [](KillEvent11& self) {
    // z stays at the -0.9 of the first run, so this leg goes straight along -x.
    StageSteps::Run({-6.8f, 1.6f, -0.9f}, 0.7f, Continue(self, [](KillEvent11& arrived) {
                      StageSteps::Arm(arrived, arrived.onTarget1);
                    }));
  }));
}

void KillEvent11::EndEvent2() {
  StageSteps::RunThrough({{-8.8f, 1.6f, 0.5f}, {-11.28f, 1.6f, 0.5f}, {-11.28f, 1.6f, -0.9f}}, 1,
                         Continue(*this, &KillEvent11::Envent2Next1));
}

void KillEvent11::Envent2Next1() {
  // Damped for the hand-over, so the camera glides back onto the agent instead of jumping.
  StageSteps::Wait(0.1f, [] {
    StageSteps::BodyDamping(VirtualCameraType::Default, 1);
    StageSteps::CameraOnAgent(VirtualCameraType::Default);
  });
  StageSteps::Run({-16.94f, 1.6f, -0.9f}, 1.5f, Continue(*this, [](KillEvent11& self) {
                    StageSteps::Arm(self, self.onTarget2);
                    // Back to 0 only on arrival, so the damping set 0.1 s into the run lasts for
                    // the rest of it.
                    StageSteps::BodyDamping(VirtualCameraType::Default, 0);
                  }));
}
