/*
 * Path-only calls on a tween handle: one turns on facing along the path, the other measures the
 * path. Both first resolve the handle's index and generation to a pooled tween, and a handle that
 * resolves to nothing changes nothing and measures 0.
 */
#include "platform/tween/TweenHandle.h"

#include <algorithm>

#include "platform/base/Assert.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/TweenEngine.h"

namespace sa {

namespace flag = detail::flag;

TweenHandle TweenHandle::SetLookAt(float lookAhead, const Vec3& up) const {
  detail::TweenCore* core = engine ? engine->Resolve(index, generation) : nullptr;
  if (!core) return *this;
  SA_ASSERT(core->kind == detail::TweenKind::Path, "SetLookAt is for path tweens");
  core->flags |= flag::LookAlong;
  detail::TweenExtra& extra = engine->pool.Extra(index);
  // An input of 0 becomes 0.0001, since a look-ahead of nothing would give no direction to face.
  extra.lookAhead = std::clamp(lookAhead, PathLookAheadMinimum, 1.0f);
  extra.up = up;
  return *this;
}

float TweenHandle::PathLength() const {
  const detail::TweenCore* core = engine ? engine->Resolve(index, generation) : nullptr;
  if (!core || core->kind != detail::TweenKind::Path) return 0;
  const detail::TweenExtra& extra = engine->pool.Extra(index);
  if (core->flags & flag::Started) return extra.path.Length();
  GameObject* object = nullptr;
  if (engine->runner.ResolveGuard(*core, object) == detail::GuardState::Dead || !object) return 0;
  // Not started yet: measure the path it would build now (a query, so allocating here is fine).
  const Transform& transform = object->GetTransform();
  const Vec3 start =
      core->channel == detail::Channel::Position ? transform.Position() : transform.LocalPosition();
  // A copy, since adding the start to the stored offsets would shift them again on every query.
  std::vector<Vec3> points = extra.pathPoints;
  if (core->flags & flag::Relative) {
    for (Vec3& point : points) point += start;
  }
  PathCurve curve;
  curve.Build(start, points, extra.pathType, extra.count);
  return curve.Length();
}

}  // namespace sa
