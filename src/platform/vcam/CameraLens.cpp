/*
 * Keeps the three lens values able to form a projection: Awake replaces bad content values, while
 * the setters assert on each new value.
 */
#include "platform/vcam/CameraLens.h"

#include "platform/base/Assert.h"
#include "platform/content/FieldList.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"

namespace sa {

void CameraLens::DescribeFields(FieldList<CameraLens>& fields) {
  fields.Add("fieldOfView", &CameraLens::fieldOfView)
      .Add("nearClip", &CameraLens::nearClip)
      .Add("farClip", &CameraLens::farClip);
}

void CameraLens::Awake() {
  // Content writes the fields directly; a projection the renderer cannot build is reported
  // once here and replaced by the defaults.
  const bool sound = fieldOfView > 0 && fieldOfView < 180 && nearClip > 0 && farClip > nearClip;
  // A NaN in any field fails its comparison, so it ends in the defaults too.
  if (sound) return;
  log::Error("vcam: " + GetGameObject().Path() + ": CameraLens: field of view " +
             std::to_string(fieldOfView) + ", clips " + std::to_string(nearClip) + " to " +
             std::to_string(farClip) + " cannot make a projection; using 60 degrees, 0.3 to 1000");
  // One bad value resets all three: 90 degrees with clips 5 to 2 becomes 60, 0.3 and 1000.
  fieldOfView = 60;
  nearClip = 0.3f;
  farClip = 1000;
}

void CameraLens::SetFieldOfView(float degrees) {
  SA_ASSERT(degrees > 0 && degrees < 180,
            "vcam: " + ObjectPath() + ": field of view must be in (0, 180) degrees");
  fieldOfView = degrees;
}

void CameraLens::SetNearClip(float distance) {
  // Tested against the current far clip: moving from 0.3–1000 to 2000–5000 needs SetFarClip first.
  SA_ASSERT(distance > 0 && distance < farClip,
            "vcam: " + ObjectPath() + ": near clip must be positive and nearer than the far clip");
  nearClip = distance;
}

void CameraLens::SetFarClip(float distance) {
  // The reverse order holds when shrinking: from 0.3–1000 to 0.1–0.2, set the near clip first.
  SA_ASSERT(distance > nearClip, "vcam: " + ObjectPath() + ": far clip must lie beyond the near clip");
  farClip = distance;
}

}  // namespace sa
