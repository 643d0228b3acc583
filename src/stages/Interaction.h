#pragma once
#include "aiming/OutLineChanger.h"

/// Base of the interactive props a bullet can set off.
class Interaction : public OutLineChanger {
 public:
  bool isRide = false;  ///< rides a vehicle when its group is armed

  /// Boards its vehicle.
  virtual void Ride() {}
};
