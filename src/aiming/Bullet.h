#pragma once
#include "platform/content/FieldList.h"

/// Base of every bullet, the agent's and the hostile ones: the straight flight that follows a
/// finished path and the blast that throws a dead body's parts.
class Bullet : public sa::Component {
 public:
  /// The component type name content uses.
  static constexpr const char* TypeName = "Bullet";

  /// World units flown straight on once the path is over.
  static constexpr float ForwardDistance = 100;
  /// Radius of the bone blast, world units.
  static constexpr float BoneBlastRadius = 5;

  float power = 0;  ///< force of the bone blast, set on each pooled template

  /// Declares `power` for this type or any subclass `T`.
  template <typename T>
  static void DescribeBulletFields(sa::FieldList<T>& fields) {
    fields.Add("power", &Bullet::power);
  }
  /// Declares the designer fields: power.
  static void DescribeFields(sa::FieldList<Bullet>& fields) { DescribeBulletFields(fields); }

  /// Flies on straight along its forward axis for `ForwardDistance` units at the bullet speed,
  /// linear, then `FlightOver()`.
  void ForwadGo();
  /// The straight flight is over without meeting anything that stops it: back to its pool, so
  /// that missed shots do not hold their copies for their whole lifetime.
  virtual void FlightOver();
  /// Throws the body under `root`: every descendant with a rigid body (children before their
  /// parent, `root` itself left out) is stopped, then pushed away from this bullet with `power`
  /// over `BoneBlastRadius` units.
  void EntitiyBoneExp(sa::GameObject& root);
};
