/*
 * Runs an endless additive rotation while enabled; since killing the tween can leave the element
 * mid-swing, `OnDisable` restores the rotation that `Awake` stored.
 */
#include "ui/ShakeUI.h"

#include "platform/engine/Engine.h"

void ShakeUI::Awake() { rest = GetTransform().LocalRotation(); }

void ShakeUI::OnEnable() {
  sa::Engine::Current()
      .Tweens()
      .LocalRotate(GetTransform(), {0, 0, -20}, 0.5f, sa::RotateMode::LocalAxisAdd)
      .SetEase(sa::Ease::Linear)
      .SetLoops(-1, sa::LoopType::Yoyo);
}

void ShakeUI::OnDisable() {
  sa::Engine::Current().Tweens().KillTarget(GetTransform());
  GetTransform().SetLocalRotation(rest);
}
