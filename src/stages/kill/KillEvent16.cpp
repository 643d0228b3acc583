/*
 * Runs the agent to its place once the first group is dead, then plays the burst and arms the
 * second group in one continuation. The prop is hidden rather than destroyed, so OnDisable can
 * bring it back for the next play.
 */
#include "stages/kill/KillEvent16.h"

#include "core/ObjectPoolingManager.h"
#include "stages/ScriptMessages.h"
#include "stages/StageSteps.h"

using StageSteps::Continue;

void KillEvent16::OnEvent() {
  if (Count() != 0 || StageSteps::Deaths() != StageSteps::GroupSize(defaultTarget)) return;
  StageSteps::Run({-2.9f, 1.56f, 8.8f}, 1, Continue(*this, [](KillEvent16& self) {
                    StageSteps::TurnTo(90);
                    sa::GameObject* prop = self.shot.Get();
                    if (prop)
                      ObjectPoolingManager::Instance()->GetObject("Blood", prop->GetTransform().Position(),
                                                                  3);
                    // Armed whether or not `shot` is set: an empty field costs the effect and
                    // brings a report, but the second group still comes.
                    StageSteps::Arm(self, self.onTarget1);
                    if (prop) {
                      prop->SetActive(false);
                    } else {
                      ScriptMessages::FieldError(self, &self.shot, "the prop that bursts is not set");
                    }
                  }));
  SetCount(Count() + 1);
}

void KillEvent16::OnDisable() {
  if (sa::GameObject* prop = shot.Get()) prop->SetActive(true);
  // Without this the guard in OnEvent would turn away the first group on the next play.
  count = 0;
}
