#pragma once
#include "core/StartEvent.h"

/// Stage start script. The agent stands at (-3, 1.6, 5) facing +z; the player's car waits empty at
/// local (-10.17, 1.56, 7.67) for the end script to drive it up; the Default camera eases to 46.
class StartEvent16 : public StartEvent {
 public:
  /// The component type name content uses.
  static constexpr const char* TypeName = "StartEvent16";
  /// Where the empty car waits, local to its parent.
  static constexpr sa::Vec3 CarWaits{-10.17f, 1.56f, 7.67f};

  /// Declares the shared start fields.
  static void DescribeFields(sa::FieldList<StartEvent16>& fields) { DescribeStartFields(fields); }
  /// Poses the agent and parks the car without seating the agent; repeatable.
  void OnSettingStage() override;
  /// Nothing: the stage is played on foot from where the set-up left the agent.
  void OnEvent() override {}
};
