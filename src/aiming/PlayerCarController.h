#pragma once
#include <functional>

#include "core/GameTypes.h"
#include "core/GenericSingletonClass.h"
#include "platform/base/Math.h"
#include "platform/content/FieldList.h"
#include "platform/routine/Routine.h"
#include "platform/routine/RoutineScheduler.h"

/// The player's vehicle in car stages: carries the agent as a child and drives between shooting
/// positions while the game state is `Move`. Hidden until a stage seats the agent in it; being
/// hidden is its body holder `meshFilter` being inactive, so the designer keeps the body's
/// renderers and colliders under that holder and the agent, riding on the vehicle's own object,
/// is never switched off with it.
class PlayerCarController : public GenericSingletonClass<PlayerCarController> {
 public:
  /// The component type name content uses.
  static constexpr const char* TypeName = "PlayerCarController";

  /// Called once on arrival; may be empty.
  using Handler = std::function<void()>;

  /// The agent's local position in the car body.
  static constexpr sa::Vec3 DefaultSeat{-0.281f, 0.325f, 0};
  /// The agent's local position in the bus body.
  static constexpr sa::Vec3 BusSeat{0.195f, 1.59f, 0};

  CarType carType = CarType::Default;  ///< the body in use
  sa::Ref<sa::GameObject> meshFilter;  ///< the body holder; inactive while the vehicle is hidden
  sa::Ref<sa::GameObject> defaultCar;  ///< the car body, under the holder
  sa::Ref<sa::GameObject> bus;         ///< the bus body, under the holder
  sa::RoutineHandle stateRoutine;      ///< the running `StateMove` routine

  /// Declares the designer fields: carType, meshFilter, defaultCar, bus.
  static void DescribeFields(sa::FieldList<PlayerCarController>& fields) {
    fields.Add("carType", &PlayerCarController::carType, 2)
        .Add("meshFilter", &PlayerCarController::meshFilter)
        .Add("defaultCar", &PlayerCarController::defaultCar)
        .Add("bus", &PlayerCarController::bus);
  }
  /// Registers the vehicle; the registered one hides itself.
  void Awake() override;

  /// True while `StateMove` holds the game state (a drive along x is under way).
  bool IsMoveRunning() const;
  /// Stops `StateMove`; the drive itself goes on.
  void StopMove();
  /// Hides the vehicle.
  void OffCar();
  /// Uses body `car`: the bus for `Bus`, the car for `Default`.
  void ChangeCar(CarType car);
  /// Shows the vehicle and seats the agent in it as a child, at the seat of `carType`.
  void PlayerRide();
  /// Drives along world x to `x` at `speed` units per second, holding the game state at `Move`
  /// every frame until arrival; then `handler`.
  void Move(float x, float speed, Handler handler = {});
  /// Drives straight to world `position` at `speed` units per second; then `handler`. The state
  /// is set to `Move` but not held.
  void Move(const sa::Vec3& position, float speed, Handler handler = {});
  /// Routine: sets the game state to `Move` every frame until stopped.
  sa::Routine StateMove();

 private:
  void SetShown(bool shown);
  /// The common steps before a drive: range ring off, aiming ended, time scale 1.
  static void EndAiming();
  void Arrive(const Handler& handler);
};
