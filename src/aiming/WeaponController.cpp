/*
 * Swaps the visible weapon model to match the stored skin number.
 */
#include "aiming/WeaponController.h"

#include "progress/Progress.h"

void WeaponController::UpdateSkin() {
  if (sa::GameObject* shown = currentSkin.Get()) shown->SetActive(false);
  const int skin = Progress::Current().Get(Progress::UseSkin);
  // With three skins, 2 picks the last; -1 or 3 leaves currentSkin empty.
  currentSkin = skin >= 0 && static_cast<std::size_t>(skin) < skins.size()
                    ? skins[static_cast<std::size_t>(skin)]
                    : sa::Ref<sa::GameObject>();
  if (sa::GameObject* shown = currentSkin.Get()) shown->SetActive(true);
}
