#pragma once
#include "platform/content/FieldList.h"
#include "targets/WalkingTarget.h"

/// A target that runs to a set spot while its gauge fills and there turns to face the agent, or
/// runs out and back for ever; it may ride an enemy car instead, which leaves when it dies.
class RunTargetController : public WalkingTarget {
 public:
  /// The type name content uses.
  static constexpr const char* TypeName = "RunTargetController";

  /// Declares the designer fields.
  static void DescribeFields(sa::FieldList<RunTargetController>& fields) { DescribeWalkingFields(fields); }

  /// Turns about its vertical axis to face the agent (at its own height), then sets "StopRun".
  void StopRun();
  /// When it rides a car, orders the car out.
  void DeathHandler() override;

 protected:
  /// Sets "Fire", which starts the running animation.
  void OnWalk() override;
  /// `StopRun()`.
  void OnArrival() override { StopRun(); }
};
