#pragma once
#include "platform/physics/Collider.h"

namespace sa {

/// Creation parameters of a `SphereCollider`.
struct SphereColliderDef {
  Vec3 center{0, 0, 0};    ///< local centre
  float radius = 0.5f;     ///< before scale; scaled by the largest axis of the lossy scale
  bool isTrigger = false;  ///< reports overlaps instead of colliding
};

/// A sphere collider.
class SphereCollider final : public Collider {
 public:
  /// The component type name content uses.
  static constexpr const char* TypeName = "SphereCollider";
  /// A sphere of radius 0.5 around the object's origin.
  SphereCollider() : SphereCollider(SphereColliderDef{}) {}
  /// A sphere as `def` describes.
  explicit SphereCollider(const SphereColliderDef& def);

  /// Designer fields: "center", "isTrigger" and "radius".
  static void DescribeFields(FieldList<SphereCollider>& fields) {
    DescribeColliderFields(fields);
    fields.Add("radius", &SphereCollider::radius);
  }

  /// Radius before scale (> 0).
  float Radius() const { return radius; }
  /// Sets the radius; the shape is rebuilt at the next sync.
  void SetRadius(float localRadius);

 private:
  float radius;
};

}  // namespace sa
