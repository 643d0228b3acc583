#pragma once
#include <cstdint>
#include <vector>

#include "platform/content/FieldList.h"
#include "targets/CarController.h"

/// A stage's enemy cars, handed out to riders in child order; a two-seat car is handed out
/// twice in a row.
class MonsterCarManager : public sa::Component {
 public:
  /// The type name content uses.
  static constexpr const char* TypeName = "MonsterCarManager";

  std::int32_t len = 0;                          ///< cars stored on the first frame
  std::vector<sa::Ref<sa::GameObject>> objects;  ///< the cars in child order
  std::int32_t count = 0;                        ///< the next car to hand out
  sa::Ref<CarController> outCar;                 ///< the car handed out last

  /// Declares the designer fields.
  static void DescribeFields(sa::FieldList<MonsterCarManager>&) {}
  /// Stores the children, in order, as the cars.
  void Start() override;
  /// Brings back cars moved elsewhere during the last play, in their stored order.
  void OnEnable() override;
  /// Starts handing out from the first car again.
  void OnDisable() override { count = 0; }

  /// The next car, or nullptr when every car was handed out or the next child is no car.
  CarController* GetCarController();
};
