#pragma once
#include "platform/base/Math.h"
#include "platform/content/FieldList.h"
#include "platform/scene/Component.h"

/// Wobbles an interface element: while enabled it rocks 20° clockwise and back about its own
/// z axis, 0.5 s each way, for ever.
class ShakeUI : public sa::Component {
 public:
  static constexpr const char* TypeName = "ShakeUI";

  static void DescribeFields(sa::FieldList<ShakeUI>&) {}
  /// Keeps the resting rotation the wobble starts from.
  void Awake() override;
  /// Starts the wobble.
  void OnEnable() override;
  /// Stops it and puts the element back at rest, so every enable wobbles about the same pose.
  void OnDisable() override;

 private:
  sa::Quat rest = glm::identity<sa::Quat>();
};
