#pragma once
#include "platform/physics/Joint.h"

namespace sa {

/// Creation parameters of a `HingeJoint`.
struct HingeJointDef {
  Rigidbody* connectedBody = nullptr;  ///< null: hinged to the world
  Vec3 anchor{0, 0, 0};                ///< local pivot
  Vec3 axis{1, 0, 0};                  ///< local hinge axis
  bool useLimits = false;              ///< whether the angle limits apply
  float minAngle = -45.0f;             ///< degrees from the rest pose, in [-180, 0]
  float maxAngle = 45.0f;              ///< degrees from the rest pose, in [0, 180]
  bool enableCollision = false;        ///< whether the two bodies still collide
};

/// One rotational degree of freedom about an axis, optionally limited (elbows, knees).
class HingeJoint final : public Joint {
 public:
  /// The component type name content uses.
  static constexpr const char* TypeName = "HingeJoint";
  /// A free hinge about the local x axis at the origin, tied to the world.
  HingeJoint() : HingeJoint(HingeJointDef{}) {}
  /// A hinge as `def` describes.
  explicit HingeJoint(const HingeJointDef& def);

  /// Designer fields: those of every joint, then "useLimits", "minAngle" and "maxAngle"
  /// (degrees from the rest pose).
  static void DescribeFields(FieldList<HingeJoint>& fields) {
    DescribeJointFields(fields);
    fields.Add("useLimits", &HingeJoint::useLimits)
        .Add("minAngle", &HingeJoint::minAngle)
        .Add("maxAngle", &HingeJoint::maxAngle);
  }

  /// True when the angle limits apply.
  bool UseLimits() const { return useLimits; }
  /// Turns the limits on or off.
  void SetUseLimits(bool use);
  /// Lowest angle in degrees from the rest pose.
  float MinAngle() const { return minAngle; }
  /// Highest angle in degrees from the rest pose.
  float MaxAngle() const { return maxAngle; }
  /// Sets both limits in degrees (min <= 0 <= max).
  void SetLimits(float minDegrees, float maxDegrees);

 private:
  bool useLimits;
  float minAngle;
  float maxAngle;
};

}  // namespace sa
