#pragma once
#include "platform/physics/Joint.h"

namespace sa {

/// Creation parameters of a `CharacterJoint`.
struct CharacterJointDef {
  Rigidbody* connectedBody = nullptr;  ///< null: tied to the world
  Vec3 anchor{0, 0, 0};                ///< local pivot
  Vec3 axis{1, 0, 0};                  ///< local twist axis (along the limb)
  Vec3 swingAxis{0, 1, 0};             ///< local axis of the first swing
  float lowTwistLimit = -20.0f;        ///< degrees, in [-180, 0]
  float highTwistLimit = 70.0f;        ///< degrees, in [0, 180]
  float swing1Limit = 40.0f;           ///< degrees about the swing axis, in [0, 180]
  float swing2Limit = 40.0f;           ///< degrees about the third axis, in [0, 180]
  bool enableCollision = false;        ///< whether the two bodies still collide
};

/// A ball-and-socket joint with a swing cone and a twist range (shoulders, hips, neck),
/// for ragdolls.
class CharacterJoint final : public Joint {
 public:
  /// The component type name content uses.
  static constexpr const char* TypeName = "CharacterJoint";
  /// A joint with the default limits at the origin, tied to the world.
  CharacterJoint() : CharacterJoint(CharacterJointDef{}) {}
  /// A joint as `def` describes.
  explicit CharacterJoint(const CharacterJointDef& def);

  /// Designer fields: those of every joint, then "swingAxis", "lowTwistLimit",
  /// "highTwistLimit", "swing1Limit" and "swing2Limit" (degrees).
  static void DescribeFields(FieldList<CharacterJoint>& fields) {
    DescribeJointFields(fields);
    fields.Add("swingAxis", &CharacterJoint::swingAxis)
        .Add("lowTwistLimit", &CharacterJoint::lowTwist)
        .Add("highTwistLimit", &CharacterJoint::highTwist)
        .Add("swing1Limit", &CharacterJoint::swing1)
        .Add("swing2Limit", &CharacterJoint::swing2);
  }

  /// Axis of the first swing in this object's local space.
  const Vec3& SwingAxis() const { return swingAxis; }
  /// Turns the swing axis; the joint connects anew at the next sync.
  void SetSwingAxis(const Vec3& localAxis);
  /// Lowest twist about the main axis, degrees (<= 0).
  float LowTwistLimit() const { return lowTwist; }
  /// Highest twist about the main axis, degrees (>= 0).
  float HighTwistLimit() const { return highTwist; }
  /// Sets the twist range, degrees (low <= 0 <= high).
  void SetTwistLimits(float lowDegrees, float highDegrees);
  /// Swing limit about the swing axis, degrees.
  float Swing1Limit() const { return swing1; }
  /// Swing limit about the axis perpendicular to the main and swing axes, degrees.
  float Swing2Limit() const { return swing2; }
  /// Sets both swing limits, degrees (>= 0).
  void SetSwingLimits(float swing1Degrees, float swing2Degrees);

 private:
  Vec3 swingAxis;
  float lowTwist;
  float highTwist;
  float swing1;
  float swing2;
};

}  // namespace sa
