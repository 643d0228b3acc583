#pragma once
#include "aiming/OutLineChanger.h"
#include "platform/animation/Animator.h"
#include "platform/base/Math.h"
#include "platform/content/FieldList.h"
#include "targets/RagdollController.h"

/// A bystander: never registered as a target and never counted; shooting it fails the stage.
/// Disabling it puts it back in its starting pose.
class People : public OutLineChanger {
 public:
  /// The type name content uses.
  static constexpr const char* TypeName = "People";

  sa::Ref<sa::Animator> animator;      ///< the body's animator
  sa::Vec3 startPosition{0, 0, 0};     ///< local position when enabled
  sa::Vec3 localEulerAngles{0, 0, 0};  ///< local Euler angles when enabled, degrees
  sa::Ref<RagdollController> ragdoll;  ///< the body's ragdoll
  bool isRdie = false;                 ///< rides one of the stage's enemy cars when its group is armed

  /// Declares the outline fields and every designer field of `People` for `T` or a subclass.
  template <typename T>
  static void DescribePeopleFields(sa::FieldList<T>& fields) {
    DescribeOutLineFields(fields);
    fields.Add("animator", &People::animator).Add("ragdoll", &People::ragdoll).Add("isRdie", &People::isRdie);
  }
  /// Declares the designer fields.
  static void DescribeFields(sa::FieldList<People>& fields) { DescribePeopleFields(fields); }

  /// Ragdoll off, then records the starting pose.
  void OnEnable() override;
  /// `Reset()`.
  void OnDisable() override;
  /// The bullet killed it: ragdoll, stage failed, the failure panel as a hostage death, and the
  /// agent's frustration.
  virtual void Death();

  /// Animator on, starting pose, own body frozen and still.
  void Reset();
  /// Takes the stage's next enemy car and sits in it, keeping its own parent.
  void Ride();
};
