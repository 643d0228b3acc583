#pragma once
#include "platform/scene/Component.h"

namespace sa {

template <typename T>
class FieldList;

/// The lens of a rendered camera: what the renderer reads to build its projection. The camera
/// brain writes the field of view of the live virtual camera into the main camera's lens.
class CameraLens : public Component {
 public:
  /// The component type name content uses.
  static constexpr const char* TypeName = "CameraLens";
  /// Declares the designer fields: fieldOfView, nearClip, farClip.
  static void DescribeFields(FieldList<CameraLens>& fields);

  /// Vertical field of view in degrees, in (0, 180).
  float FieldOfView() const { return fieldOfView; }
  void SetFieldOfView(float degrees);
  /// Distance of the near clip plane in world units (> 0).
  float NearClip() const { return nearClip; }
  void SetNearClip(float distance);
  /// Distance of the far clip plane in world units (> near clip).
  float FarClip() const { return farClip; }
  void SetFarClip(float distance);

  void Awake() override;

 private:
  float fieldOfView = 60;
  float nearClip = 0.3f;
  float farClip = 1000;
};

}  // namespace sa
