/*
 * Keeps a hinge's angle range and the switch that applies it, and has the constraint rebuilt when
 * either changes.
 */
#include "platform/physics/HingeJoint.h"

#include "platform/base/Assert.h"

namespace sa {

HingeJoint::HingeJoint(const HingeJointDef& def)
    : Joint(JointKind::Hinge, def.connectedBody, def.anchor, def.axis, def.enableCollision),
      useLimits(def.useLimits),
      minAngle(def.minAngle),
      maxAngle(def.maxAngle) {
  SA_ASSERT(minAngle <= 0 && maxAngle >= 0, "HingeJoint: limits must enclose the rest angle 0");
}

void HingeJoint::SetUseLimits(bool use) {
  // The angles stay stored while limits are off, so switching back on restores the last range.
  useLimits = use;
  SettingsChanged();
}

void HingeJoint::SetLimits(float minDegrees, float maxDegrees) {
  // Checked even with limits off, since SetUseLimits does not check the range.
  SA_ASSERT(minDegrees <= 0 && maxDegrees >= 0,
            "physics: " + ObjectPath() + ": HingeJoint: limits must enclose the rest angle 0");
  minAngle = minDegrees;
  maxAngle = maxDegrees;
  SettingsChanged();
}

}  // namespace sa
