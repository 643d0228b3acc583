/*
 * Turns a tween's loop progress into a value and writes it to a transform channel or a setter.
 * `Capture` runs once when the tween starts: it stores the start in `core.a` and settles what
 * `core.b` means for the kind. `Distance` then measures that span so a speed can become a
 * duration, and `Apply` runs at each placement. `Apply` works from the stored ends and not from
 * the last written value, so seeking, yoyo loops and restarts land on the same values in whatever
 * order they come. `Distance` and `Apply` therefore need `Capture` to have run first.
 */
#include "platform/tween/detail/TweenValues.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/scene/GameObject.h"
#include "platform/tween/detail/ShakeNoise.h"

namespace sa::detail::values {
namespace {

// The quaternion constructor takes w first while the packed form keeps it last, so both
// conversions must reorder together.
Quat ToQuat(const Vec4& v) { return Quat(v.w, v.x, v.y, v.z); }
Vec4 ToVec4(const Quat& q) { return Vec4(q.x, q.y, q.z, q.w); }

// Written so that eased = 1 gives `to` exactly and eased = 0 gives `from` exactly.
Vec4 Mix(const Vec4& from, const Vec4& to, float eased) { return from * (1 - eased) + to * eased; }
Vec3 Mix(const Vec3& from, const Vec3& to, float eased) { return from * (1 - eased) + to * eased; }

// On the rotation channels `value` is Euler angles, the same form `ReadVector` returns, so a read,
// changed and written component stays consistent.
void WriteVector(Transform& transform, Channel channel, const Vec3& value) {
  switch (channel) {
    case Channel::Position:
      transform.SetPosition(value);
      return;
    case Channel::LocalPosition:
      transform.SetLocalPosition(value);
      return;
    case Channel::LocalScale:
      transform.SetLocalScale(value);
      return;
    case Channel::Rotation:
      transform.SetEulerAngles(value);
      return;
    case Channel::LocalRotation:
      transform.SetLocalEulerAngles(value);
      return;
  }
}

Quat ReadRotation(const Transform& transform, Channel channel) {
  return channel == Channel::Rotation ? transform.Rotation() : transform.LocalRotation();
}

void WriteRotation(Transform& transform, Channel channel, const Quat& rotation) {
  if (channel == Channel::Rotation)
    transform.SetRotation(rotation);
  else
    transform.SetLocalRotation(rotation);
}

bool IsRotationChannel(Channel channel) {
  return channel == Channel::Rotation || channel == Channel::LocalRotation;
}

// The shortest turn from `from` to `to`, scaled by `amount` (which may exceed 1 for incremental loops).
Quat TurnToward(const Quat& from, const Quat& to, float amount) {
  // The turn is expressed in the frame of `from`: `from * delta` gives `to`, which is why the
  // scaled turn is multiplied on the right below.
  Quat delta = glm::inverse(from) * to;
  // q and -q are the same rotation; a negative w stands for a turn of more than 180 degrees, so
  // flipping it picks the shorter way.
  if (delta.w < 0) delta = -delta;
  // w is the cosine of half the angle. Rounding can push it just above 1, where acos would return
  // NaN.
  const float angle = 2.0f * std::acos(std::min(1.0f, delta.w));
  const Vec3 axis(delta.x, delta.y, delta.z);
  // With almost no turn there is no axis to normalize, so the start stands whatever `amount` is.
  if (angle < 1e-6f || glm::dot(axis, axis) < 1e-12f) return from;
  return from * glm::angleAxis(angle * amount, glm::normalize(axis));
}

// In degrees, so a speed-based rotation is given in degrees per second. The absolute value makes q
// and -q count as equal.
float AngleBetween(const Quat& a, const Quat& b) {
  const float d = std::min(1.0f, std::abs(glm::dot(a, b)));
  return 2.0f * std::acos(d) * math::RadToDeg;
}

// A decaying oscillation: `vibrato` half-waves over the tween, the far side scaled by `elasticity`.
float PunchWave(float t, int vibrato, float elasticity) {
  // An ease may overshoot 1, where `1 - t` turns negative and would start the swing again.
  if (t >= 1) return 0;
  // With vibrato 4, elasticity 0.5 and t = 0.375 the sine is -1, elasticity makes it -0.5 and the
  // decay of 0.625 leaves -0.3125.
  float wave = std::sin(math::Pi * static_cast<float>(vibrato) * t);
  if (wave < 0) wave *= elasticity;
  return wave * (1 - t);
}

void ApplyPath(const TweenCore& core, TweenExtra& extra, Transform& transform, float eased, int loopsAdded,
               bool backward) {
  const PathCurve& path = extra.path;
  // Each incremental loop continues from where the last one ended: a path from x = 0 to x = 4 is
  // shifted by 8 in its third loop.
  const Vec3 shift = (path.Nodes().back() - path.Nodes().front()) * static_cast<float>(loopsAdded);
  // Eases that overshoot are held at the ends of the curve.
  const float at = std::clamp(eased, 0.0f, 1.0f);
  const Vec3 here = path.PointAt(at);
  WriteVector(transform, core.channel, here + shift);
  if (!(core.flags & flag::LookAlong)) return;
  // Look a fixed fraction ahead in the direction of travel; near the end, keep the heading of the
  // last stretch instead of shrinking the look-ahead to nothing.
  const float ahead = extra.lookAhead;
  Vec3 direction;
  if (!backward) {
    // At 0.95 with a look-ahead of 0.1, the heading is that of the stretch from 0.9 to 1.
    direction = at + ahead <= 1 ? path.PointAt(at + ahead) - here : path.PointAt(1) - path.PointAt(1 - ahead);
  } else {
    direction = at - ahead >= 0 ? path.PointAt(at - ahead) - here : path.PointAt(0) - path.PointAt(ahead);
  }
  // Coinciding points give no heading, so the present rotation is kept.
  if (glm::dot(direction, direction) < 1e-12f) return;
  const Quat facing = math::LookRotation(direction, extra.up);
  WriteRotation(transform, core.channel == Channel::Position ? Channel::Rotation : Channel::LocalRotation,
                facing);
}

}  // namespace

Vec3 ReadVector(const Transform& transform, Channel channel) {
  switch (channel) {
    case Channel::Position:
      return transform.Position();
    case Channel::LocalPosition:
      return transform.LocalPosition();
    case Channel::LocalScale:
      return transform.LocalScale();
    case Channel::Rotation:
      return transform.EulerAngles();
    case Channel::LocalRotation:
      return transform.LocalEulerAngles();
  }
  return Vec3(0);
}

// `object` may be null only for kinds that touch no transform, such as `Value`. A relative end is
// made absolute in place, so a second call would add the start again.
void Capture(TweenCore& core, TweenExtra& extra, GameObject* object) {
  const bool relative = core.flags & flag::Relative;
  switch (core.kind) {
    case TweenKind::Vector:
    case TweenKind::Jump: {
      const Vec3 start = ReadVector(object->GetTransform(), core.channel);
      core.a = Vec4(start, 0);
      if (relative) core.b = Vec4(start + Vec3(core.b), 0);
      return;
    }
    case TweenKind::Axis: {
      core.a.x = ReadVector(object->GetTransform(), core.channel)[core.variant];
      if (relative) core.b.x += core.a.x;
      return;
    }
    case TweenKind::Rotation: {
      const Quat start = ReadRotation(object->GetTransform(), core.channel);
      core.a = ToVec4(start);
      // variant 1: the end was given as Euler angles, kept in b until now.
      Quat end;
      // Relative Euler ends add angle by angle, while a relative quaternion is applied about the
      // start rotation's own axes.
      if (core.variant == 1)
        end = math::FromEuler(relative ? math::ToEuler(start) + Vec3(core.b) : Vec3(core.b));
      else
        end = relative ? start * ToQuat(core.b) : ToQuat(core.b);
      core.b = ToVec4(glm::normalize(end));
      return;
    }
    case TweenKind::EulerLerp: {
      const Vec3 start = math::ToEuler(ReadRotation(object->GetTransform(), core.channel));
      core.a = Vec4(start, 0);
      if (relative) core.b = Vec4(start + Vec3(core.b), 0);
      return;
    }
    case TweenKind::AxisAdd:
      // `b` keeps the Euler angles to add; `Apply` scales them.
      core.a = ToVec4(ReadRotation(object->GetTransform(), core.channel));
      return;
    case TweenKind::LookAt: {
      const Transform& transform = object->GetTransform();
      const Quat start = transform.Rotation();
      // `b` holds the point to face until here and the facing rotation afterwards. A point at the
      // transform's own position gives no direction, so the start rotation becomes the end.
      const Vec3 direction = Vec3(core.b) - transform.Position();
      core.a = ToVec4(start);
      core.b =
          ToVec4(glm::dot(direction, direction) < 1e-12f ? start : math::LookRotation(direction, extra.up));
      return;
    }
    case TweenKind::Punch:
    case TweenKind::Shake: {
      const Transform& transform = object->GetTransform();
      // Here `a` is a quaternion on rotation channels and a plain vector otherwise; `Apply` must
      // make the same choice. `b` stays the strength.
      core.a = IsRotationChannel(core.channel) ? ToVec4(ReadRotation(transform, core.channel))
                                               : Vec4(ReadVector(transform, core.channel), 0);
      return;
    }
    case TweenKind::Path: {
      const Vec3 start = ReadVector(object->GetTransform(), core.channel);
      if (relative) {
        for (Vec3& point : extra.pathPoints) point += start;
      }
      extra.path.Build(start, extra.pathPoints, extra.pathType, extra.count);
      core.a = Vec4(start, 0);
      return;
    }
    case TweenKind::Value: {
      core.a = extra.getter();
      if (relative) core.b += core.a;
      return;
    }
    case TweenKind::Callback:
    case TweenKind::Sequence:
      return;
  }
}

// The result is divided by the speed: a move of 10 units at speed 5 lasts 2 seconds.
float Distance(const TweenCore& core, const TweenExtra& extra) {
  switch (core.kind) {
    case TweenKind::Vector:
    case TweenKind::Jump:
    case TweenKind::EulerLerp:
      return glm::length(Vec3(core.b) - Vec3(core.a));
    case TweenKind::Axis:
      return std::abs(core.b.x - core.a.x);
    case TweenKind::Rotation:
    case TweenKind::LookAt:
      return AngleBetween(ToQuat(core.a), ToQuat(core.b));
    case TweenKind::AxisAdd:
    case TweenKind::Punch:
    case TweenKind::Shake:
      // `b` is already a change for these kinds, so `a` plays no part.
      return glm::length(Vec3(core.b));
    case TweenKind::Path:
      return extra.path.Length();
    case TweenKind::Value:
      switch (static_cast<ValueType>(core.variant)) {
        case ValueType::Float:
        case ValueType::Int:
          return std::abs(core.b.x - core.a.x);
        case ValueType::Vec2:
          return glm::length(Vec2(core.b) - Vec2(core.a));
        case ValueType::Vec3:
          return glm::length(Vec3(core.b) - Vec3(core.a));
        case ValueType::Color:
          return glm::length(core.b - core.a);
      }
      return 0;
    case TweenKind::Callback:
    case TweenKind::Sequence:
      return 0;
  }
  return 0;
}

// `u` is the raw loop fraction and `eased` the curve's output, both already mirrored when
// `backward` is set. `loopsAdded` is non-zero only for incremental loops.
void Apply(const TweenCore& core, TweenExtra& extra, GameObject* object, float u, float eased, int loopsAdded,
           bool backward) {
  const float added = static_cast<float>(loopsAdded);
  switch (core.kind) {
    case TweenKind::Vector: {
      const Vec3 from(core.a);
      const Vec3 to(core.b);
      // From 0 to 10, halfway through the third incremental loop, this gives 5 + 10 * 2 = 25.
      // `AdvanceQuick` repeats this formula, so the two must change together.
      WriteVector(object->GetTransform(), core.channel, Mix(from, to, eased) + (to - from) * added);
      return;
    }
    case TweenKind::Axis: {
      Transform& transform = object->GetTransform();
      // The other two components are read afresh each time, so tweens on separate axes of one
      // channel can run side by side.
      Vec3 value = ReadVector(transform, core.channel);
      value[core.variant] = core.a.x * (1 - eased) + core.b.x * eased + (core.b.x - core.a.x) * added;
      WriteVector(transform, core.channel, value);
      return;
    }
    case TweenKind::Rotation:
    case TweenKind::LookAt: {
      const Quat from = ToQuat(core.a);
      const Quat to = ToQuat(core.b);
      // Slerp covers the plain case; incremental loops need to turn on past `to`, which
      // `TurnToward` does.
      const Quat value = loopsAdded == 0 ? glm::slerp(from, to, eased) : TurnToward(from, to, eased + added);
      WriteRotation(object->GetTransform(), core.channel, value);
      return;
    }
    case TweenKind::EulerLerp: {
      const Vec3 from(core.a);
      const Vec3 to(core.b);
      // Angles are not wrapped, so going from 0 to 720 really makes two turns.
      const Vec3 angles = Mix(from, to, eased) + (to - from) * added;
      WriteRotation(object->GetTransform(), core.channel, math::FromEuler(angles));
      return;
    }
    case TweenKind::AxisAdd: {
      // Scaling the angles instead of blending rotations allows turns beyond 180 degrees: 90 per
      // loop, halfway through the third incremental loop, is 225.
      const Quat turn = math::FromEuler(Vec3(core.b) * (eased + added));
      const Quat start = ToQuat(core.a);
      WriteRotation(object->GetTransform(), core.channel,
                    (core.flags & flag::WorldAxes) ? turn * start : start * turn);
      return;
    }
    case TweenKind::Punch:
    case TweenKind::Shake: {
      // Seeding with the tween's serial makes a replayed or sought shake repeat the same offsets.
      const Vec3 offset = core.kind == TweenKind::Punch
                              ? Vec3(core.b) * PunchWave(eased, extra.count, extra.shape)
                              : ShakeOffset(core.serial, Vec3(core.b), eased, core.duration, extra.count,
                                            extra.shape, core.flags & flag::FadeOut);
      Transform& transform = object->GetTransform();
      if (IsRotationChannel(core.channel))
        WriteRotation(transform, core.channel, ToQuat(core.a) * math::FromEuler(offset));
      else
        WriteVector(transform, core.channel, Vec3(core.a) + offset);
      return;
    }
    case TweenKind::Path:
      ApplyPath(core, extra, object->GetTransform(), eased, loopsAdded, backward);
      return;
    case TweenKind::Jump: {
      const Vec3 from(core.a);
      const Vec3 to(core.b);
      Vec3 value = Mix(from, to, eased) + (to - from) * added;
      // Arcs follow raw time, so the hops are evenly spaced whatever the ease does to the ground track.
      const float hop = u * static_cast<float>(extra.count);
      // The arc factor 4w(1 - w) peaks at 1 when w is 0.5, so `shape` is the hop height. With two
      // hops, u = 0.25 is the top of the first and u = 0.5 touches the ground track.
      const float within = hop - std::floor(hop);
      value.y += extra.shape * 4.0f * within * (1 - within);
      WriteVector(object->GetTransform(), core.channel, value);
      return;
    }
    case TweenKind::Value:
      extra.setter(Mix(core.a, core.b, eased) + (core.b - core.a) * added);
      return;
    case TweenKind::Callback:
    case TweenKind::Sequence:
      return;
  }
}

}  // namespace sa::detail::values
