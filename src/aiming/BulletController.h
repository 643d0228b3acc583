#pragma once
#include "aiming/Bullet.h"
#include "platform/content/FieldList.h"

namespace sa::render {
class TrailRenderer;
}
class Enemy;
class People;
class Interaction;

/// The agent's fired object on contact: it kills targets and bystanders and sets props off on
/// its way, flying on through them, and is stopped by walls. A last shot that meets a wall while
/// targets are left ends the last-shot slow motion and camera.
class BulletController : public Bullet {
 public:
  /// The component type name content uses.
  static constexpr const char* TypeName = "BulletController";

  /// Seconds a trail point lives.
  static constexpr float TrailTime = 0.5f;

  sa::Ref<sa::render::TrailRenderer> trailRenderer;  ///< its own trail, taken on creation
  sa::Ref<Enemy> enemy;                              ///< the target found on the last contact, if any
  sa::Ref<People> people;                            ///< the bystander found on the last contact, if any
  sa::Ref<Interaction> interaction;                  ///< the prop found on the last contact, if any

  /// Declares the designer fields: power.
  static void DescribeFields(sa::FieldList<BulletController>& fields) { DescribeBulletFields(fields); }

  /// Takes its own trail.
  void Awake() override;
  /// Trail points live `TrailTime` seconds.
  void Start() override;
  /// Stops its tweens and clears the trail, so a re-used copy starts clean.
  void OnEnable() override;
  /// Stops its tweens and clears the trail.
  void OnDisable() override;
  /// The contact rules: targets, then bystanders, then props; walls stop it. Public so the
  /// hostile bullets that also hurt targets run the same rules.
  void OnTriggerEnter(sa::Collider& other) override;
  /// A last shot whose straight flight ends has missed: it hands play back, then goes home.
  void FlightOver() override;

 private:
  void StopAndClear();
  /// False when the contact is with a dead target and must be ignored whole.
  bool HitEnemy(sa::GameObject& body);
  void HitPeople(sa::GameObject& body);
  void HitInteraction(sa::GameObject& body);
  void ShowBlood();
};
