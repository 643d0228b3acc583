#pragma once
#include "platform/content/FieldList.h"
#include "platform/tween/TweenHandle.h"

/// A stage's end script: the closing choreography, ending with exactly one
/// `StageManager::CheckNextStage()`.
class EndEvent : public sa::Component {
 public:
  sa::TweenHandle sequence;  ///< free for the script's own sequence

  /// Once, when the stage is clear and the pass switch is off.
  virtual void OnEvent() = 0;
};
