#pragma once
#include "platform/physics/Collider.h"

namespace sa {

/// Creation parameters of a `CapsuleCollider`.
struct CapsuleColliderDef {
  Vec3 center{0, 0, 0};                              ///< local centre
  float radius = 0.5f;                               ///< before scale
  float height = 2.0f;                               ///< end to end, caps included, before scale
  CapsuleDirection direction = CapsuleDirection::Y;  ///< local axis it lies along
  bool isTrigger = false;                            ///< reports overlaps instead of colliding
};

/// A capsule collider: a cylinder with hemispherical caps along one local axis.
class CapsuleCollider final : public Collider {
 public:
  /// The component type name content uses.
  static constexpr const char* TypeName = "CapsuleCollider";
  /// An upright capsule 2 high and 0.5 in radius around the object's origin.
  CapsuleCollider() : CapsuleCollider(CapsuleColliderDef{}) {}
  /// A capsule as `def` describes.
  explicit CapsuleCollider(const CapsuleColliderDef& def);

  /// Designer fields: "center", "isTrigger", "radius", "height" and "direction" (0 = x,
  /// 1 = y, 2 = z).
  static void DescribeFields(FieldList<CapsuleCollider>& fields) {
    DescribeColliderFields(fields);
    fields.Add("radius", &CapsuleCollider::radius)
        .Add("height", &CapsuleCollider::height)
        .Add("direction", &CapsuleCollider::direction, 3);
  }

  /// Radius before scale (> 0).
  float Radius() const { return radius; }
  /// Sets the radius; the shape is rebuilt at the next sync.
  void SetRadius(float localRadius);
  /// Length end to end including both caps, before scale; a height below twice the radius
  /// makes a sphere.
  float Height() const { return height; }
  /// Sets the height; the shape is rebuilt at the next sync.
  void SetHeight(float localHeight);
  /// The local axis the capsule lies along.
  CapsuleDirection Direction() const { return direction; }
  /// Sets the axis; the shape is rebuilt at the next sync.
  void SetDirection(CapsuleDirection axis);

 private:
  float radius;
  float height;
  CapsuleDirection direction;
};

}  // namespace sa
