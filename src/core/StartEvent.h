#pragma once
#include "platform/base/Math.h"
#include "platform/content/FieldList.h"
#include "platform/tween/TweenHandle.h"

/// A stage's start script: poses the agent at set-up and starts the opening choreography at the
/// first touch. One sits on the root object of each stage.
class StartEvent : public sa::Component {
 public:
  sa::TweenHandle sequence;         ///< free for the script's own sequence
  sa::Vec3 startPosition{0, 0, 0};  ///< the agent's starting local position
  sa::Vec3 startRotate{0, 0, 0};    ///< the agent's starting local Euler angles, degrees
  float virtualCameraField = 0;     ///< a field of view for the Default camera, for scripts that want one

  /// The start script's shared designer fields; derived scripts call it first.
  template <typename T>
  static void DescribeStartFields(sa::FieldList<T>& fields) {
    fields.Add("startPosition", &T::startPosition)
        .Add("startRotate", &T::startRotate)
        .Add("virtualCameraField", &T::virtualCameraField);
  }

  /// 0.01 s after the first touch, once per attempt: starts the opening choreography.
  virtual void OnEvent() = 0;
  /// At every set-up and retry: puts the agent in its starting pose; must be repeatable.
  virtual void OnSettingStage() = 0;
  /// Authoring aid: copies the pose of the object tagged "Player" into the start fields.
  void GetPoint();
};
