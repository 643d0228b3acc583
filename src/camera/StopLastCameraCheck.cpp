#include "camera/StopLastCameraCheck.h"

#include "aiming/BulletController.h"
#include "camera/CameraTimeLineController.h"
#include "core/GameController.h"
#include "platform/content/FieldList.h"
#include "platform/log/Log.h"
#include "platform/physics/Collider.h"
#include "targets/Enemy.h"

void StopLastCameraCheck::DescribeFields(sa::FieldList<StopLastCameraCheck>& fields) { (void)fields; }

void StopLastCameraCheck::OnTriggerEnter(sa::Collider& other) {
  bullet = other.GetGameObject().GetComponent<BulletController>();
  if (!bullet) return;
  const sa::GameObject* parent = GetGameObject().Parent();
  const Enemy* target = parent ? parent->GetComponent<Enemy>() : nullptr;
  if (!target) {
    sa::log::Error("camera: " + GetGameObject().Path() +
                   ": StopLastCameraCheck: the parent holds no Enemy; put the check under a target");
    return;
  }
  if (!target->isDie) {
    if (GameController* game = GameController::Instance()) game->state = PlayerState::Game;
    if (CameraTimeLineController* cutscenes = CameraTimeLineController::Instance()) {
      cutscenes->Stop(CameraTimeLineType::LastFire);
    }
  }
}
