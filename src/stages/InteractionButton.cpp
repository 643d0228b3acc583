#include "stages/InteractionButton.h"

#include "audio/AudioManager.h"

void InteractionButton::OnInteraction() {
  if (isUse) return;
  isUse = true;
  if (sa::GameObject* shown = effect.Get()) shown->SetActive(true);
  if (AudioManager* audio = AudioManager::Instance())
    audio->PlayEffectSoundStart("Break", 1.0f, GetTransform());
  if (Interaction* prop = myInteraction.Get()) prop->OnInteraction();
  if (sa::Rigidbody* body = rbObject.Get()) {
    body->SetKinematic(false);
    body->SetConstraints(sa::RigidbodyConstraints::None);
    // A held body has been lying still and may be asleep; a sleeping body would hang in the air.
    body->WakeUp();
  }
}
