#include "targets/MoverPath.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/scene/Transform.h"
#include "platform/tween/TweenEngine.h"

sa::TweenHandle MoverPath::Begin(sa::Transform& transform, std::span<const sa::Vec3> points, float speed,
                                 sa::PathType type, MoverLoop repeat) {
  loop = repeat;
  set = true;
  // The tween builds its own curve from the same start when it starts; this copy is what the
  // forecast walks, so both measure the path alike.
  curve.Build(transform.LocalPosition(), points, type, Resolution);
  passSeconds = speed > 0 ? curve.Length() / speed : 0.0f;
  tween = sa::Engine::Current()
              .Tweens()
              .Path(transform, points, speed,
                    {.type = type, .mode = sa::PathMode::Local, .resolution = Resolution})
              .SetSpeedBased()
              .SetEase(sa::Ease::Linear)
              .SetLookAt(LookAhead);
  if (repeat != MoverLoop::Once)
    tween.SetLoops(-1, repeat == MoverLoop::Yoyo ? sa::LoopType::Yoyo : sa::LoopType::Restart);
  return tween;
}

void MoverPath::Clear() {
  set = false;
  tween = {};
  passSeconds = 0;
}

bool MoverPath::IsMoving() const { return set && tween.IsValid(); }

float MoverPath::Played() const { return tween.IsValid() ? tween.Elapsed() : passSeconds; }

float MoverPath::SecondsLeft() const {
  if (!IsMoving() || passSeconds <= 0) return 0;
  const float played = Played();
  if (loop == MoverLoop::Once) return std::max(0.0f, passSeconds - played);
  return passSeconds - std::fmod(played, passSeconds);
}

sa::Vec3 MoverPath::LocalPositionAfter(float seconds, const sa::Vec3& fallback) const {
  // Without its tween the walk has ended, at its end or cut short: either way the mover stays
  // where it is.
  if (!set || !tween.IsValid() || curve.Nodes().empty()) return fallback;
  if (passSeconds <= 0) return curve.Nodes().back();
  const float ahead = std::max(0.0f, seconds) * sa::Engine::Current().Tweens().TimeScale();
  const float played = Played() + ahead;
  float along = 1;
  switch (loop) {
    case MoverLoop::Once:
      along = std::min(played / passSeconds, 1.0f);
      break;
    case MoverLoop::Restart:
      along = std::fmod(played, passSeconds) / passSeconds;
      break;
    case MoverLoop::Yoyo: {
      const float passes = std::floor(played / passSeconds);
      along = (played - passes * passSeconds) / passSeconds;
      if (static_cast<long long>(passes) % 2 == 1) along = 1 - along;
      break;
    }
  }
  return curve.PointAt(along);
}
