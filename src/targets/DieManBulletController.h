#pragma once
#include "aiming/BulletController.h"
#include "platform/content/FieldList.h"

namespace sa::render {
class TrailRenderer;
}
class Enemy;
class People;
class Interaction;

/// A dying gunman's bullet: it behaves like the agent's own bullet (kills targets and
/// bystanders, sets props off, stopped by walls) and also kills the agent.
class DieManBulletController : public BulletController {
 public:
  /// The type name content uses.
  static constexpr const char* TypeName = "DieManBulletController";

  // NOTE: these hide the agent bullet's slots of the same names. Only the trail is used here;
  // the contact rules keep working on the inherited slots.
  sa::Ref<sa::render::TrailRenderer> trailRenderer;  ///< its own trail, taken on creation
  sa::Ref<Enemy> enemy;                              ///< unused
  sa::Ref<People> people;                            ///< unused
  sa::Ref<Interaction> interaction;                  ///< unused

  /// Declares the designer fields.
  static void DescribeFields(sa::FieldList<DieManBulletController>& fields) { DescribeBulletFields(fields); }

  /// Takes its own trail.
  void Awake() override;
  /// Stops its tweens and clears its trail.
  void OnDisable() override;
  /// Kills the agent when the collider is tagged "Player", then the agent bullet's contact rules.
  void OnTriggerEnter(sa::Collider& other) override;
};
