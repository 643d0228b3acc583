#pragma once
#include <cstdint>

#include "core/GameTypes.h"
#include "platform/animation/Animator.h"
#include "platform/base/Math.h"
#include "platform/content/FieldList.h"
#include "platform/tween/TweenHandle.h"

/// An enemy car that brings riders in and drives off when they die. Only the seating record
/// and the get-out count are here so far; the drives, the idle shake and the smoke come with
/// the vehicles.
class CarController : public sa::Component {
 public:
  /// The type name content uses.
  static constexpr const char* TypeName = "CarController";

  sa::Ref<sa::Animator> animator;           ///< the car's animator
  sa::Ref<sa::GameObject> trailParticle;    ///< the current smoke trail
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
  sa::Vec3 localEular{0, 0, 0};             ///< local Euler angles on creation
  sa::TweenHandle moving;                   ///< the idle shake
  bool isBoom = false;                      ///< blown up
  bool isGetout = false;                    ///< leaving, or blown up

  /// Declares the designer fields.
  static void DescribeFields(sa::FieldList<CarController>& fields) {
    fields.Add("animator", &CarController::animator)
        .Add("smokePoint", &CarController::smokePoint)
        .Add("defaultParticle", &CarController::defaultParticle)
        .Add("inType", &CarController::inType, 4)
        .Add("outType", &CarController::outType, 4)
        .Add("targetPoint", &CarController::targetPoint)
        .Add("targetPosition", &CarController::targetPosition)
        .Add("targetPosition2", &CarController::targetPosition2)
        .Add("totalCount", &CarController::totalCount);
  }

  /// Records `mosnter` as the first rider, or the second when the first seat is taken; riders
  /// that keep their own parent pass false for `isNotParent`.
  virtual void Setting(sa::Transform* mosnter, bool isNotParent) {
    (void)isNotParent;
    if (!mosnter) return;
    if (!target) {
      target = &mosnter->Owner();
    } else {
      target2 = &mosnter->Owner();
    }
  }
  /// A rider died: the request is counted (the drive-off comes with the vehicles).
  void GetOut() { ++dieCount; }
  /// Forgets its riders and counts, so a replayed stage seats them anew.
  void OnDisable() override {
    dieCount = 0;
    targetCount = 0;
    target = nullptr;
    target2 = nullptr;
  }
};
