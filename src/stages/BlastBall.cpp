/*
 * Plays a one-shot swell and fade: enabling restarts the clock, and Update advances it until the
 * renderer is switched off, which also stops further updates from doing work.
 */
#include "stages/BlastBall.h"

#include <algorithm>

#include "platform/engine/Engine.h"

void BlastBall::Awake() {
  ball = GetGameObject().GetComponent<sa::render::MeshRenderer>();
  designedScale = GetTransform().LocalScale();
  if (const sa::render::MeshRenderer* renderer = ball.Get()) colorStart = renderer->color;
}

void BlastBall::OnEnable() {
  age = 0;
  if (sa::render::MeshRenderer* renderer = ball.Get()) renderer->SetEnabled(true);
  Show(0);
}

void BlastBall::Update() {
  sa::render::MeshRenderer* renderer = ball.Get();
  if (!renderer || !renderer->IsEnabled()) return;
  age += sa::Engine::Current().GetTime().DeltaTime();
  // A zero or negative duration counts as finished, which avoids the division and hides the ball
  // on its first update.
  const float t = seconds > 0 ? std::min(age / seconds, 1.0f) : 1.0f;
  Show(t);
  if (t >= 1) renderer->SetEnabled(false);
}

void BlastBall::Show(float t) {
  // Halfway, at t 0.5, swell is 0.75, so a growth of 4 gives 3.25 times the designed size.
  const float swell = 1 - (1 - t) * (1 - t);
  GetTransform().SetLocalScale(designedScale * sa::math::Lerp(1.0f, growth, swell));
  // The colour holds while the ball swells, then goes: a linear fade reads as a pale cloud.
  if (sa::render::MeshRenderer* renderer = ball.Get())
    renderer->color = sa::math::Lerp(colorStart, colorEnd, t * t);
}
