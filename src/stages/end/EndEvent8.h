#pragma once
#include "core/EndEvent.h"
#include "stages/ElvatorController.h"

/// Stage end script. The agent runs to the elevator's doors at (0, 1.6, 7.9), which open; the camera
/// lets go while it runs on into the car at (0, 1.6, 13.42), and the car goes up. The stage completes
/// 2.5 s in, whether or not the car has left by then.
class EndEvent8 : public EndEvent {
 public:
  /// The component type name content uses.
  static constexpr const char* TypeName = "EndEvent8";

  /// The stage's elevator (designer reference).
  sa::Ref<ElvatorController> elvator;

  /// Declares the designer field: elvator.
  static void DescribeFields(sa::FieldList<EndEvent8>& fields) { fields.Add("elvator", &EndEvent8::elvator); }
  /// Starts the exit and the stage's completion.
  void OnEvent() override;
};
