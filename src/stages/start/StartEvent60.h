#pragma once
#include "core/StartEvent.h"

/// Stage start script for a new layout: the agent stands at the designer's pose (`startPosition`,
/// `startRotate`, local) and the Default camera eases to `virtualCameraField`; with `isMoveRoad`,
/// the stage's `road` scrolls along world X to -100 at 15 units per second, for ever.
class StartEvent60 : public StartEvent {
 public:
  /// The component type name content uses.
  static constexpr const char* TypeName = "StartEvent60";
  /// Where the road runs to before it restarts, world X.
  static constexpr float RoadEnd = -100;
  /// The road's speed, units per second.
  static constexpr float RoadSpeed = 15;

  sa::Ref<sa::GameObject> road;  ///< the road strip; required when `isMoveRoad`
  bool isMoveRoad = false;       ///< whether the road scrolls from the start

  /// Declares the shared start fields, `road` and `isMoveRoad`.
  static void DescribeFields(sa::FieldList<StartEvent60>& fields) {
    DescribeStartFields(fields);
    fields.Add("road", &StartEvent60::road).Add("isMoveRoad", &StartEvent60::isMoveRoad);
  }
  /// Poses the agent; repeatable.
  void OnSettingStage() override;
  /// Starts the road when `isMoveRoad`; otherwise nothing.
  void OnEvent() override;

 protected:
  /// Stops the road and puts it back where it was built, so a retry scrolls the whole span again.
  void OnDisable() override;
};
