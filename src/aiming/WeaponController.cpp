/*
 * Swaps weapon models by a stored index; hiding the old one before showing the new keeps the model
 * visible when both are the same.
 */
#include "aiming/WeaponController.h"

#include "platform/engine/Engine.h"

void WeaponController::UpdateSkin() {
  if (sa::GameObject* shown = currentSkin.Get()) shown->SetActive(false);
  const int skin = sa::Engine::Current().Settings().GetInt("UseSkin", 0);
  currentSkin = skin >= 0 && static_cast<std::size_t>(skin) < skins.size()
                    ? skins[static_cast<std::size_t>(skin)]
                    : sa::Ref<sa::GameObject>();
  if (sa::GameObject* shown = currentSkin.Get()) shown->SetActive(true);
}
