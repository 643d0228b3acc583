#pragma once
#include "platform/content/FieldList.h"
#include "targets/CarController.h"
#include "targets/Mover.h"
#include "targets/TargetController.h"

/// A target that arrives in one of the stage's enemy cars; when killed it stays behind on the
/// road while the car drives off. Seated, it goes where its car's drive takes the seat.
class RideTargetController : public TargetController, public Mover {
 public:
  /// The type name content uses.
  static constexpr const char* TypeName = "RideTargetController";

  sa::Ref<CarController> car;    ///< the car it rides in, taken when armed
  sa::Ref<sa::GameObject> home;  ///< the parent it was left by when killed, until the stage is reset

  /// Declares the designer fields.
  static void DescribeFields(sa::FieldList<RideTargetController>& fields) { DescribeEnemyFields(fields); }

  /// Takes the stage's next enemy car, sits in it (keeping its own parent), then arms as any
  /// target does.
  void Setting() override;
  /// Moves onto the stage's road object, then orders the car out.
  void DeathHandler() override;
  /// Back under the parent the death took it from, then reset as any target is.
  void OnDisable() override;

  /// Seated in a car that drives: where the car's move carries the seat `seconds` from now (its
  /// turn aside); otherwise where it is.
  sa::Vec3 PositionAfter(float seconds) const override;
  /// True while seated in a car that drives.
  bool IsMoving() const override;

 private:
  /// The car it sits in while the car holds it in its seat, or nullptr.
  const CarController* Seat() const;
};
