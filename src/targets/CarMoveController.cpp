/*
 * Moves a background vehicle with one linear tween, aimed either at a fixed world point or a set
 * distance ahead of where it stands. Enabling it, Setting or JustForward can start that tween, and
 * disabling ends it.
 */
#include "targets/CarMoveController.h"

#include <glm/geometric.hpp>

#include "platform/engine/Engine.h"

void CarMoveController::OnEnable() {
  ObjectReset::OnEnable();
  if (autoStart && type == InType::Direct) GoForward(false);
}

void CarMoveController::OnDisable() {
  // The drive has to end before the base class puts the pose back, or it could move the car off
  // again.
  sa::Engine::Current().Tweens().KillTarget(GetTransform());
  ObjectReset::OnDisable();
}

void CarMoveController::Setting() {
  if (type == InType::Direct) GoForward(false);
}

void CarMoveController::GoForward(bool go) {
  sa::Transform& self = GetTransform();
  sa::TweenEngine& tweens = sa::Engine::Current().Tweens();
  // A squared length under 1e-10 counts as no point set, so the world origin cannot be a
  // destination. From x = 5 facing +x the car then goes to x = 105 in 10 seconds.
  if (glm::dot(point, point) < 1e-10f || go) {
    tweens.Move(self, self.Position() + self.Right() * ForwardDistance, ForwardSpeed)
        .SetSpeedBased()
        .SetEase(sa::Ease::Linear);
  } else {
    tweens.Move(self, point, PointSeconds).SetEase(sa::Ease::Linear);
  }
}

void CarMoveController::JustForward() {
  sa::Transform& self = GetTransform();
  sa::TweenEngine& tweens = sa::Engine::Current().Tweens();
  tweens.KillTarget(self);
  tweens.Move(self, self.Position() + self.Right() * ForwardDistance, ForwardSpeed)
      .SetSpeedBased()
      .SetEase(sa::Ease::Linear);
}

void CarMoveController::GetPoint() { point = GetTransform().Position(); }
