#pragma once
#include "aiming/Bullet.h"
#include "platform/content/FieldList.h"

namespace sa::render {
class TrailRenderer;
}
class Enemy;

/// A target's curved bullet. Its flight is set up by the shooter; on reaching the agent it
/// throws the agent's body parts and kills the agent, unless the shooter died meanwhile.
class MonsterBulletController : public Bullet {
 public:
  /// The type name content uses.
  static constexpr const char* TypeName = "MonsterBulletController";

  sa::Ref<Enemy> enemy;                              ///< the target that fired it
  sa::Ref<sa::render::TrailRenderer> trailRenderer;  ///< its own trail, taken on creation

  /// Declares the designer fields.
  static void DescribeFields(sa::FieldList<MonsterBulletController>& fields) { DescribeBulletFields(fields); }

  /// Takes its own trail.
  void Awake() override;
  /// Stops its tweens and clears its trail.
  void OnDisable() override;
  /// The agent's collider: bones thrown, and the agent killed while the shooter lives.
  void OnTriggerEnter(sa::Collider& other) override;
};
