#pragma once
#include <cstdint>

#include "aiming/OutLineChanger.h"
#include "platform/animation/Animator.h"
#include "platform/base/Math.h"
#include "platform/content/FieldList.h"
#include "platform/routine/Routine.h"
#include "targets/RagdollController.h"

// Slider.h reads its fill rectangle inline; UiRect.h completes that type.
#include "platform/ui/Slider.h"
#include "platform/ui/UiRect.h"

/// Base of everything that can be shot and counts toward the stage's clear. While enabled it
/// is registered with the target registry once per remaining life; when armed it fills an
/// attack gauge over its head and, once the gauge is full, gets ready to fire at the agent.
/// Disabling it puts it back in its starting pose and state.
class Enemy : public OutLineChanger {
 public:
  /// World units per canvas unit of an ordinary target's gauge (0.72 m wide at the target).
  static constexpr float GaugeScale = 0.003f;
  /// Heights of the head and the chest above the feet, in the body's local scale y; the gauge
  /// shows while the camera sees one of them.
  static constexpr float HeadHeight = 1.7f;
  static constexpr float ChestHeight = 1.25f;

  sa::Ref<sa::Animator> animator;      ///< the body's animator
  sa::Ref<RagdollController> ragdoll;  ///< the body's ragdoll
  sa::Ref<sa::Slider> gauge;           ///< the attack gauge while this target holds one
  float startDelay = 0;                ///< the gauge's starting value, 0 to 1
  bool isFireEnable = true;            ///< the target may fire at all
  bool isDie = false;                  ///< dead: bullets pass through it
  std::int32_t curveX = 0;             ///< sideways bend of its next shot, world units along x
  std::int32_t life = 1;               ///< hits left
  float offsetX = 0;                   ///< gauge offset along world z (the names are swapped)
  float offsetZ = 0;                   ///< gauge offset along world x
  float offsetY = 0.2f;                ///< gauge height above the body's local scale y
  bool isBoss = false;                 ///< declared for the designer; nothing reads it
  std::int32_t defaultLife = 1;        ///< hits a fresh target takes
  sa::Vec3 startPosition{0, 0, 0};     ///< local position when enabled
  sa::Vec3 localEulerAngles{0, 0, 0};  ///< local Euler angles when enabled, degrees

  /// Declares the outline fields and every designer field of `Enemy` for `T` or a subclass.
  template <typename T>
  static void DescribeEnemyFields(sa::FieldList<T>& fields) {
    DescribeOutLineFields(fields);
    fields.Add("animator", &Enemy::animator)
        .Add("ragdoll", &Enemy::ragdoll)
        .Add("startDelay", &Enemy::startDelay)
        .Add("isFireEnable", &Enemy::isFireEnable)
        .Add("offsetX", &Enemy::offsetX)
        .Add("offsetZ", &Enemy::offsetZ)
        .Add("offsetY", &Enemy::offsetY)
        .Add("isBoss", &Enemy::isBoss)
        .Add("defaultLife", &Enemy::defaultLife);
  }

  /// Records the starting pose, then registers one target per remaining life.
  void OnEnable() override;
  /// Hands the gauge back to its pool (when the pool manager still exists), forgets it and
  /// resets the body.
  void OnDisable() override;

  /// A bullet hit it. Every concrete target defines it.
  virtual void Death() {}
  /// The gauge is full: get ready to fire. Every concrete target defines it.
  virtual void FireAction() {}
  /// The firing moment of the firing animation. Every concrete target defines it.
  virtual void Fire() {}
  /// Arms the target when its round begins (`TargetManager::OnTarget`).
  virtual void Setting() {}

  /// Alive again: animator on, starting pose, own body frozen and still.
  void Reset();
  /// Starts filling the gauge, when the target may fire.
  void OnGague();
  /// True once dead.
  bool GetDeath() const { return isDie; }
  /// True once dead.
  bool GetDie() const { return isDie; }
  /// Where the gauge floats: the body's position plus (offsetZ, scale y + offsetY, offsetX).
  sa::Vec3 GaugePosition() const;

 protected:
  /// Stops the gauge's tweens and hands it back to its pool, then forgets it.
  void ReturnGauge();

 private:
  sa::Routine GetGague();
  void PlaceGauge(sa::Slider& slider) const;
};
