#include "ui/MenuUiController.h"

#include "core/GameController.h"
#include "core/StageManager.h"

void MenuUiController::EndMenu() {
  if (GameController::Instance()->state == PlayerState::Menu) StageManager::Instance()->StageStart();
}
