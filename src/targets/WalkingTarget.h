#pragma once
#include "platform/base/Math.h"
#include "platform/content/FieldList.h"
#include "targets/CarController.h"
#include "targets/Mover.h"
#include "targets/MoverPath.h"
#include "targets/TargetController.h"

/// What the running target and the bomb carrier share: when their round begins they walk to a
/// spot (or out to it and back, for ever) while their gauge fills, and they stop where they stand
/// once the gauge is full or they die; either may ride in one of the stage's enemy cars instead.
/// Their shot makes no pistol sound of its own.
class WalkingTarget : public TargetController, public Mover {
 public:
  sa::Vec3 targetPosition{0, 0, 0};  ///< the spot to walk to, in the parent's space
  float speed = 0;                   ///< walking speed, units per second
  sa::Ref<CarController> car;        ///< the enemy car it rides in, taken when armed with `isRide`
  bool isRide = false;               ///< rides the stage's next enemy car
  bool isYoYo = false;               ///< walks out to `targetPosition` and back for ever instead of once

  /// Declares the fields of `Enemy` and those of the walk for `T`.
  template <typename T>
  static void DescribeWalkingFields(sa::FieldList<T>& fields) {
    DescribeEnemyFields(fields);
    fields.Add("targetPosition", &WalkingTarget::targetPosition)
        .Add("speed", &WalkingTarget::speed)
        .Add("isRide", &WalkingTarget::isRide)
        .Add("isYoYo", &WalkingTarget::isYoYo);
  }

  /// Stops the walk, then resets as every target does.
  void OnDisable() override;
  /// At round start: seated in the next enemy car when it rides, then the walk, then the gauge.
  void Setting() override;
  /// Stops where it is, then takes the hit as every target does.
  void Death() override;
  /// A full gauge: stops where it stands and, unless the stage failed, draws its bend and
  /// triggers the firing animation on that side (it never sets "DontWalk").
  void FireAction() override;
  /// The firing moment: the hostile bullet, without the pistol's sound.
  void Fire() override;
  /// Design-time: the current local position becomes `targetPosition`.
  void GetPoint() { targetPosition = GetTransform().LocalPosition(); }

  /// Where it will stand (world space) `seconds` of game time from now if nobody shoots it: along
  /// its walk as the tween plays it, halted where its gauge will fill; where it is now when it is
  /// not walking (waiting for its round, arrived, firing or dead). Assumes its parent holds still.
  sa::Vec3 PositionAfter(float seconds) const override;
  /// True while its walk moves it.
  bool IsWalking() const { return walk.IsMoving(); }
  /// True while its walk moves it.
  bool IsMoving() const override { return IsWalking(); }

 protected:
  /// Starts the walk from where it stands (any earlier walk stopped first).
  void Walk();
  /// Called as the walk starts.
  virtual void OnWalk() {}
  /// Called when a walk that plays once arrives at `targetPosition`.
  virtual void OnArrival() {}

 private:
  /// Kills every tween on the target and forgets the walk.
  void StopWalking();
  /// Game seconds until its gauge fills, or a very large number when no gauge is filling.
  float SecondsToFullGauge() const;

  MoverPath walk;
};
