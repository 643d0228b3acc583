/*
 * Holds the swing axis and angle limits of a character joint on top of what the base joint keeps.
 * The constructor only stores and checks them, while each setter also calls SettingsChanged so
 * that the constraint is rebuilt.
 */
#include "platform/physics/CharacterJoint.h"

#include "platform/base/Assert.h"

namespace sa {

CharacterJoint::CharacterJoint(const CharacterJointDef& def)
    : Joint(JointKind::Character, def.connectedBody, def.anchor, def.axis, def.enableCollision),
      swingAxis(def.swingAxis),
      lowTwist(def.lowTwistLimit),
      highTwist(def.highTwistLimit),
      swing1(def.swing1Limit),
      swing2(def.swing2Limit) {
  // The pose at connection counts as angle 0, so -20 to 70 passes but 10 to 70 fails.
  SA_ASSERT(lowTwist <= 0 && highTwist >= 0, "CharacterJoint: twist limits must enclose the rest angle 0");
  SA_ASSERT(swing1 >= 0 && swing2 >= 0, "CharacterJoint: swing limits must not be negative");
}

void CharacterJoint::SetSwingAxis(const Vec3& localAxis) {
  swingAxis = localAxis;
  SettingsChanged();
}

void CharacterJoint::SetTwistLimits(float lowDegrees, float highDegrees) {
  // Both ends are checked before either is stored, and one SettingsChanged call then covers the
  // pair.
  SA_ASSERT(lowDegrees <= 0 && highDegrees >= 0,
            "physics: " + ObjectPath() + ": CharacterJoint: twist limits must enclose the rest angle 0");
  lowTwist = lowDegrees;
  highTwist = highDegrees;
  SettingsChanged();
}

void CharacterJoint::SetSwingLimits(float swing1Degrees, float swing2Degrees) {
  SA_ASSERT(swing1Degrees >= 0 && swing2Degrees >= 0,
            "physics: " + ObjectPath() + ": CharacterJoint: swing limits must not be negative");
  swing1 = swing1Degrees;
  swing2 = swing2Degrees;
  SettingsChanged();
}

}  // namespace sa
