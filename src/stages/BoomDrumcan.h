#pragma once
#include "platform/content/FieldList.h"
#include "stages/ExplosiveDrum.h"

/// An explosive drum that blows up where it stands: it kills the targets and bystanders within
/// `range`, frees and throws the loose bodies in its blast, and sets off the props it catches.
/// Marked `isMonster`, it is one of the stage's living targets, whose death the bullet counts.
class BoomDrumcan : public ExplosiveDrum {
 public:
  static constexpr const char* TypeName = "BoomDrumcan";

  /// A drum of this kind has widened the camera in this attempt; shared by every such drum and
  /// cleared by the reset of any of them, so only an attempt's first blast widens it.
  static inline bool cameraMove = false;

  float powerRange = 4;  ///< radius of the blast sphere, world units

  /// Declares the designer fields: the drum's, powerRange and isMonster.
  static void DescribeFields(sa::FieldList<BoomDrumcan>& fields) {
    DescribeDrumFields(fields);
    fields.Add("powerRange", &BoomDrumcan::powerRange).Add("isMonster", &BoomDrumcan::isMonster);
  }

  /// Explodes, once per attempt.
  void OnInteraction() override;

 protected:
  /// A body that is not a prop is freed (dynamic, still, unconstrained); a target or bystander
  /// within `range` is thrown and killed, one beyond it left alone; any other body is thrown.
  void TreatBody(sa::GameObject& found, sa::Rigidbody& body) override;
  float BlastRadius() const override { return powerRange; }
  bool& CameraMoved() override { return cameraMove; }
};
