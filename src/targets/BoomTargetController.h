#pragma once
#include "platform/content/FieldList.h"
#include "stages/Interaction.h"
#include "targets/WalkingTarget.h"

/// A target that walks like the running target while carrying an explosive prop, which goes off
/// as the last step of its death. Riding an enemy car, it leaves the car where it is.
class BoomTargetController : public WalkingTarget {
 public:
  /// The type name content uses.
  static constexpr const char* TypeName = "BoomTargetController";

  sa::Ref<Interaction> boom;  ///< the explosive prop it carries

  /// Declares the designer fields.
  static void DescribeFields(sa::FieldList<BoomTargetController>& fields) {
    DescribeWalkingFields(fields);
    fields.Add("boom", &BoomTargetController::boom);
  }

  /// Sets the carried prop off.
  void DeathHandler() override;

 protected:
  /// Arrived, it stands: "StopRun" ends the walking animation (it keeps its heading).
  void OnArrival() override;
};
