#include "targets/Enemy.h"

#include "aiming/PlayerController.h"
#include "core/ObjectPoolingManager.h"
#include "core/TargetManager.h"
#include "core/Utility.h"
#include "platform/engine/Engine.h"
#include "platform/ui/UiRect.h"
#include "targets/BodyPose.h"
#include "ui/WorldCanvasController.h"

namespace {

// A cast to a base can change a pointer's value, so the key is taken as the Component address.
const void* TweenKey(const sa::Slider& slider) { return static_cast<const sa::Component*>(&slider); }

}  // namespace

void Enemy::OnEnable() {
  BodyPose::Record(GetTransform(), startPosition, localEulerAngles);
  TargetManager* registry = TargetManager::Instance();
  for (std::int32_t i = 0; registry && i < life; ++i) registry->AddTarget();
}

void Enemy::OnDisable() {
  // During teardown the pool manager may already be gone; the gauge is then just dropped.
  if (ObjectPoolingManager::Existing()) ReturnGauge();
  gauge = nullptr;
  Reset();
  isDie = false;
}

void Enemy::Reset() {
  isDie = false;
  BodyPose::Restore(GetGameObject(), animator.Get(), startPosition, localEulerAngles);
}

void Enemy::OnGague() {
  if (!isFireEnable) return;
  (void)sa::Engine::Current().Routines().Start(*this, GetGague());
}

sa::Vec3 Enemy::GaugePosition() const {
  const sa::Transform& transform = GetTransform();
  // The designer's x and z offsets land on the other world axis; content is laid out that way.
  return transform.Position() + sa::Vec3(offsetZ, transform.LocalScale().y + offsetY, offsetX);
}

void Enemy::PlaceGauge(sa::Slider& slider) const {
  // The world canvas keeps the gauge over the point, facing the camera, at its world size, and
  // hides it while the camera sees neither the head nor the chest past anything but this body
  // and the agent's: a gauge over a wall or a hostage would read as belonging to whoever stands
  // in front.
  sa::UiRect* rect = slider.GetGameObject().GetComponent<sa::UiRect>();
  WorldCanvasController* canvas = WorldCanvasController::Instance();
  if (!rect || !canvas) return;
  const sa::Transform& transform = GetTransform();
  const sa::Vec3 up(0, transform.LocalScale().y, 0);
  WorldCanvasController::Sight sight;
  sight.points[0] = transform.Position() + up * HeadHeight;
  sight.points[1] = transform.Position() + up * ChestHeight;
  sight.count = 2;
  sight.passes[0] = sa::Ref<sa::GameObject>(&GetGameObject());
  if (PlayerController* agent = PlayerController::Instance())
    sight.passes[1] = sa::Ref<sa::GameObject>(&agent->GetGameObject());
  canvas->Pin(*rect, GaugePosition(), GaugeScale, sight);
}

sa::Routine Enemy::GetGague() {
  if (!gauge) {
    WorldCanvasController* canvas = WorldCanvasController::Instance();
    gauge = canvas ? canvas->OnGague(GaugePosition()) : nullptr;
    co_await sa::NextFrame{};
  }
  sa::Slider* slider = gauge.Get();
  // An exhausted pool has already said so in the log; the target then simply never fires.
  if (!slider) co_return;

  if (sa::Animator* body = animator.Get()) body->SetTrigger("Fire");
  slider->SetValue(startDelay);
  PlaceGauge(*slider);
  sa::Ref<sa::Slider> fill(slider);
  sa::Ref<Enemy> self(this);
  sa::Engine::Current()
      .Tweens()
      .To(
          sa::TweenTarget::Of(*slider), [fill] { return fill->Value(); },
          [fill](float value) { fill->SetValue(value); }, 1.0f, Utility::monsterAttackDeleySpeed)
      .SetSpeedBased()
      .SetEase(sa::Ease::Linear)
      .OnComplete([self] {
        if (Enemy* target = self.Get()) target->FireAction();
      });

  while (sa::Slider* shown = gauge.Get()) {
    PlaceGauge(*shown);
    co_await sa::NextFrame{};
  }
}

void Enemy::ReturnGauge() {
  sa::Slider* slider = gauge.Get();
  if (!slider) return;
  sa::Engine::Current().Tweens().KillTarget(TweenKey(*slider));
  if (ObjectPoolingManager* pools = ObjectPoolingManager::Existing())
    pools->ReturnObject(&slider->GetGameObject());
  gauge = nullptr;
}
