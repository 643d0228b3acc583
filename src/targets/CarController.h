#pragma once
#include <cstdint>

#include "core/GameTypes.h"
#include "platform/animation/Animator.h"
#include "platform/base/Math.h"
#include "platform/content/FieldList.h"
#include "platform/routine/Routine.h"
#include "platform/routine/RoutineScheduler.h"
#include "platform/tween/TweenHandle.h"
#include "platform/tween/TweenOptions.h"
#include "targets/Mover.h"

/// An enemy car that brings its riders into a stage and takes them away. Seated riders make it
/// drive in (from the right, the left or straight ahead, or not at all for `Back`), it idles with
/// a slight shake until its riders are dead, then drives off by `outType` trailing pooled smoke.
/// A blast can blow it up with its rider; a blown-up car stays where it is. It answers where its
/// drive takes it, so a shot can lead the car and whoever it carries.
class CarController : public sa::Component, public Mover {
 public:
  /// The type name content uses.
  static constexpr const char* TypeName = "CarController";

  /// Seconds of a drive in.
  static constexpr float DriveInSeconds = 1.5f;
  /// Degrees the car swings past straight at the end of an angled entry.
  static constexpr float SwingPast = 7;
  /// Seconds of the turn to the swing, and the delay and length of the settle back.
  static constexpr float TurnSeconds = 1.2f;
  static constexpr float SettleDelay = 1.3f;
  static constexpr float SettleSeconds = 0.2f;
  /// Yaw of a car entering from the right (the left entry uses its negative), degrees.
  static constexpr float EntryYaw = 30;
  /// Speed of the idle shake towards a quarter unit along its right axis, units per second.
  static constexpr float ShakeSpeed = 0.1f;
  /// Seconds between the last rider's death and the drive off.
  static constexpr float GetOutDelay = 0.5f;
  /// Distance of a drive off along each axis, world units, and its speeds, units per second.
  static constexpr float OutDistance = 30;
  static constexpr float OutSpeed = 5.5f;
  static constexpr float BackSpeed = 10.5f;
  /// The smoke trail's pool and the game seconds before a trail goes back to it.
  static constexpr const char* SmokeTrail = "SmokeTrail";
  static constexpr float SmokeSeconds = 5;

  sa::Ref<sa::Animator> animator;           ///< the car's animator; off while it drives in and idles
  sa::Ref<sa::GameObject> trailParticle;    ///< the current smoke trail, or none
  sa::Vec3 startPosiiton{0, 0, 0};          ///< local position when enabled
  sa::TweenHandle getout;                   ///< the current drive-in or drive-off tween
  sa::Ref<sa::GameObject> smokePoint;       ///< where the smoke trail is emitted
  sa::Ref<sa::GameObject> defaultParticle;  ///< the exhaust shown while idling
  InType inType = InType::Right;            ///< how the car drives in
  InType outType = InType::Right;           ///< how the car drives off
  sa::Vec3 targetPoint{0, 0, 0};            ///< local point where the car stops after driving in
  sa::Ref<sa::GameObject> targetPosition;   ///< seat of the first rider
  sa::Ref<sa::GameObject> targetPosition2;  ///< seat of the second rider
  std::int32_t targetCount = 0;             ///< riders the manager handed this car
  std::int32_t totalCount = 1;              ///< 1 for a one-seat car, anything else for two seats
  std::int32_t dieCount = 0;                ///< get-out requests received
  sa::Ref<sa::GameObject> target;           ///< first rider
  sa::Ref<sa::GameObject> target2;          ///< second rider
  sa::Vec3 localEular{0, 0, 0};             ///< local Euler angles on creation, degrees
  sa::TweenHandle moving;                   ///< the idle shake
  bool isBoom = false;                      ///< blown up
  bool isGetout = false;                    ///< leaving, or blown up

  /// Declares the designer fields: animator, smokePoint, defaultParticle, inType, outType,
  /// targetPoint, targetPosition, targetPosition2, totalCount.
  static void DescribeFields(sa::FieldList<CarController>& fields) { DescribeCarFields(fields); }
  /// The car's designer fields, for the kinds of car built on it.
  template <typename T>
  static void DescribeCarFields(sa::FieldList<T>& fields) {
    fields.Add("animator", &T::animator)
        .Add("smokePoint", &T::smokePoint)
        .Add("defaultParticle", &T::defaultParticle)
        .Add("inType", &T::inType, 4)
        .Add("outType", &T::outType, 4)
        .Add("targetPoint", &T::targetPoint)
        .Add("targetPosition", &T::targetPosition)
        .Add("targetPosition2", &T::targetPosition2)
        .Add("totalCount", &T::totalCount);
  }

  /// Records the designed local rotation and parent.
  void Awake() override;
  /// Records the local position it starts from.
  void OnEnable() override;
  /// Back under its designed parent at its designed pose (a blown-up car was left on the road),
  /// parked, kinematic and still, with no riders and no counts.
  void OnDisable() override;

  /// Seats `mosnter` (first seat, or the second when the first is taken) and drives in by
  /// `inType`. A rider that keeps its own parent (`isNotParent` false) is glued to its seat every
  /// frame until the car leaves; a walking rider (`isNotParent` true) is placed once and becomes
  /// a child of the car. A null rider only drives the car in.
  virtual void Setting(sa::Transform* mosnter, bool isNotParent);
  /// Blown up: stays where it is under the stage's road, its tweens stopped; a target riding in
  /// the first seat dies and is left on the road too. Later `GetOut` requests do nothing.
  virtual void BoomCar();
  /// The straight-ahead entry: drives in to `targetPoint` without turning.
  virtual void Direct();
  /// A rider died: once every rider is dead (the second of a two-rider car), the car wakes its
  /// animator and drives off by `outType` after `GetOutDelay` seconds.
  void GetOut();
  /// Design-time: keeps the current local position as `targetPoint`.
  void SetPoint();

  /// Where its drive in or off (or, idling, its shake) puts it `seconds` from now.
  sa::Vec3 PositionAfter(float seconds) const override;
  /// True while it drives in or off; the idle shake is too slight to count.
  bool IsMoving() const override;

 protected:
  /// Drives in to local `point` in `DriveInSeconds`, turning from an entry yaw of `rotateX`
  /// degrees (0: no turn) to `SwingPast` past straight and settling, trailing smoke; on arrival
  /// shows the exhaust, starts the idle shake, then runs `handler` (may be empty).
  void MovePoint(const sa::Vec3& point, float rotateX, sa::TweenCallback handler = {});
  /// Drives to world `goal` at `speed` units per second trailing smoke; then `handler`.
  void OutMovePoint(const sa::Vec3& goal, float speed, sa::TweenCallback handler = {});

 private:
  void RightEntry();
  void LeftEntry();
  void GetOutLeft();
  void GetOutRight();
  void GetOutDirect();
  void GetOutBack();
  void DriveOff();
  void EmitSmoke();
  void PlaceRiders();
  void StartShake(const sa::Vec3& point);
  /// Routine: glues the riders to their seats every frame until the car leaves.
  sa::Routine CarStart();
  /// Routine: keeps the smoke trail at `smokePoint` while `getout` plays.
  sa::Routine followEffect();

  sa::RoutineHandle carStartRoutine;
  bool driveIsLocal = false;  ///< `getout` moves the local position (the drive in), not the world one
  sa::RoutineHandle followRoutine;
  sa::TweenCallback arrived;             ///< the drive in's arrival handler, run once
  sa::Ref<sa::GameObject> designParent;  ///< the parent it was placed under, taken on creation
};
