#pragma once
#include "platform/base/Math.h"
#include "platform/content/FieldList.h"
#include "platform/scene/Component.h"

/// An elevator the end scripts use: two sliding leaves on each side of the doorway and a car
/// that rises out of the frame. Disabled, the doors stand closed and the car is back down.
class ElvatorController : public sa::Component {
 public:
  static constexpr const char* TypeName = "ElvatorController";
  /// Local x of an open leaf: left leaves at minus this, right leaves at plus this.
  static constexpr float OpenOffset = 0.5f;
  /// Seconds a leaf takes to open or close.
  static constexpr float DoorTime = 0.5f;
  /// Local y the car rises to, at `RiseSpeed` units per second.
  static constexpr float RiseHeight = 10.0f;
  static constexpr float RiseSpeed = 3.0f;

  sa::Ref<sa::GameObject> elvatorL;   ///< left leaf
  sa::Ref<sa::GameObject> elvatorL1;  ///< second left leaf
  sa::Ref<sa::GameObject> elvatorR;   ///< right leaf
  sa::Ref<sa::GameObject> elvatorR1;  ///< second right leaf
  sa::Ref<sa::GameObject> elvator;    ///< the car

  /// Declares the designer fields.
  static void DescribeFields(sa::FieldList<ElvatorController>& fields) {
    fields.Add("elvatorL", &ElvatorController::elvatorL)
        .Add("elvatorL1", &ElvatorController::elvatorL1)
        .Add("elvatorR", &ElvatorController::elvatorR)
        .Add("elvatorR1", &ElvatorController::elvatorR1)
        .Add("elvator", &ElvatorController::elvator);
  }

  /// Slides the left leaves to local x -0.5 and the right ones to +0.5 in 0.5 s, linear.
  void OpeenElvator();
  /// Slides all four leaves back to local x 0 in 0.5 s, linear.
  void CloseElvator();
  /// Raises the car to local y 10 at 3 units per second, linear.
  void UpElvator();

  /// Notes the car's designed place.
  void Awake() override;
  /// Stops the doors and car, puts every leaf at its origin and the car back down.
  void OnDisable() override;

 private:
  void SlideLeaves(float left, float right);

  sa::Vec3 carPosition{0, 0, 0};
};
