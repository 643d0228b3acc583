#pragma once
#include <cstdint>

#include "platform/content/FieldList.h"
#include "platform/random/Random.h"
#include "targets/Enemy.h"

/// The ordinary target, and the base of the riding, running, bomb-carrying and boss targets:
/// fires curved bullets at the agent on a full gauge, and on its last life falls as a ragdoll,
/// runs the stage's kill script and, when it was the last target, starts the victory.
class TargetController : public Enemy {
 public:
  /// The type name content uses.
  static constexpr const char* TypeName = "TargetController";
  /// Sound of every hit, played at full volume at the agent's gun.
  static constexpr const char* HitSound = "Hit";
  /// Sound of its shot, played at half volume at the agent's gun.
  static constexpr const char* FireSound = "Pistol";
  /// Seconds a hostile bullet lives before its pool takes it back.
  static constexpr float BulletLifetime = 2.0f;

  /// Declares the designer fields.
  static void DescribeFields(sa::FieldList<TargetController>& fields) { DescribeEnemyFields(fields); }

  /// Ragdoll off and `life` back to `defaultLife` before the registration of `Enemy`.
  void OnEnable() override;
  /// Arms the target through `SettingHandler`.
  void Setting() override;
  /// A full gauge: unless the stage failed, stops walking, draws `curveX` and triggers the
  /// firing animation on that side ("LeftFire" for a positive bend, else "RightFire").
  void FireAction() override;
  /// The firing moment: unless the stage failed, sends a pooled "MonsterBullet" along the
  /// hostile curve to the agent's muzzle at the bullet speed, then straight on.
  void Fire() override;
  /// A hit: one life, the ragdoll, a counted death and the kill script; the last life makes
  /// it dead and, when no target is left, starts the victory.
  void Death() override;

  /// Called when the last life is taken, after the victory check.
  virtual void DeathHandler() {}
  /// Called on every counted hit, before the death is counted.
  virtual void HitHandler() {}
  /// Called by `Setting`; starts the gauge.
  virtual void SettingHandler();

  /// One draw of a shot's sideways bend: n uniform in 0..4 gives n + 1, negated when even, so
  /// one of 1, -2, 3, -4, 5.
  static std::int32_t DrawCurveX(sa::Random& random);

 protected:
  /// Unless the stage failed, sends a pooled "MonsterBullet" along the hostile curve to the
  /// agent's muzzle at the bullet speed, then straight on: `Fire` without its sound.
  void LaunchShot();
};
