#pragma once
#include "core/EndEvent.h"
#include "stages/ElvatorController.h"

/// Stage end script. The agent runs to the elevator's doors at (5.93, 1.6, 5), which open; the camera
/// lets go while it runs on into the car at (10.32, 1.6, 5), and the car goes up. The stage completes
/// 2.5 s in, whether or not the car has left by then.
class EndEvent6 : public EndEvent {
 public:
  /// The component type name content uses.
  static constexpr const char* TypeName = "EndEvent6";

  /// The stage's elevator (designer reference).
  sa::Ref<ElvatorController> elvator;

  /// Declares the designer field: elvator.
  static void DescribeFields(sa::FieldList<EndEvent6>& fields) { fields.Add("elvator", &EndEvent6::elvator); }
  /// Starts the exit and the stage's completion.
  void OnEvent() override;
};
