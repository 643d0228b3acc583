#pragma once
#include "core/StartEvent.h"

/// Stage start script: the agent rides in the bus, facing +x, from (-4.72, 1.5, 7.78); at the
/// start the bus drives to (0.11, 1.5, 7.78) and the agent jumps off it to (0.21, 1.58, 4.7),
/// the Default camera narrowing to 46 as it lands.
class StartEvent32 : public StartEvent {
 public:
  /// The component type name content uses.
  static constexpr const char* TypeName = "StartEvent32";
  /// Where the agent lands off the bus, world units.
  static constexpr sa::Vec3 Landing{0.21f, 1.58f, 4.7f};

  /// Declares the shared start fields.
  static void DescribeFields(sa::FieldList<StartEvent32>& fields) { DescribeStartFields(fields); }
  /// Seats the agent in the bus; repeatable.
  void OnSettingStage() override;
  /// Drives the bus up and jumps the agent off it.
  void OnEvent() override;
};
