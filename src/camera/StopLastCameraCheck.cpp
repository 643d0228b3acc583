#include "camera/StopLastCameraCheck.h"

#include <glm/geometric.hpp>

#include "aiming/BulletController.h"
#include "aiming/PlayerController.h"
#include "camera/CameraTimeLineController.h"
#include "core/GameController.h"
#include "platform/base/Math.h"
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
  if (target->isDie) return;
  GameController* game = GameController::Instance();
  // A panel (the failed one, when the agent fell while this shot flew) keeps the game: there is
  // no play left to give back.
  if (game && game->state == PlayerState::Ui) return;
  if (game) game->state = PlayerState::Game;
  if (CameraTimeLineController* cutscenes = CameraTimeLineController::Instance()) {
    cutscenes->Stop(CameraTimeLineType::LastFire);
  }
  // Stopping the cut-scene alone would leave the slow motion, the frame and the bullet camera
  // of a shot that can no longer end the stage.
  if (PlayerController* player = PlayerController::Instance()) player->MissLastShot(other.GetGameObject());
}

void StopLastCameraCheck::Watch(Enemy& target, const sa::Vec3& from) {
  sa::GameObject& self = GetGameObject();
  sa::GameObject& body = target.GetGameObject();
  const sa::Vec3 feet = body.GetTransform().Position();
  sa::Vec3 away = feet - from;
  away.y = 0;
  // A gun straight above or below the target gives no ground line; any heading will do then.
  away = glm::dot(away, away) > 1e-6f ? glm::normalize(away) : sa::math::Forward;
  self.SetParent(&body);
  sa::Transform& transform = self.GetTransform();
  transform.SetPosition(feet + away * BeyondTarget + sa::Vec3(0, CentreHeight, 0));
  transform.SetRotation(sa::math::LookRotation(-away));
}

void StopLastCameraCheck::Release() {
  // Parked out of every flight rather than switched off: switching it on again would rebuild its
  // body in the physics world at every last shot.
  GetGameObject().GetTransform().SetPosition(ParkedPosition);
}
