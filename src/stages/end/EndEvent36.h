#pragma once
#include "core/EndEvent.h"
#include "stages/end/EndEventForward.h"

/// Stage end script. The agent turns round, then hands over to `forward`, which walks it out
/// and completes the stage.
class EndEvent36 : public EndEvent {
 public:
  /// The component type name content uses.
  static constexpr const char* TypeName = "EndEvent36";

  /// The walk out after the turn; an `EndEventForward` of the same stage (designer reference).
  sa::Ref<EndEventForward> forward;

  /// Declares the designer field: forward.
  static void DescribeFields(sa::FieldList<EndEvent36>& fields) {
    fields.Add("forward", &EndEvent36::forward);
  }
  /// Starts the turn; `forward` runs when it ends.
  void OnEvent() override;
};
