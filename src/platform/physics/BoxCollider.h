#pragma once
#include "platform/physics/Collider.h"

namespace sa {

/// Creation parameters of a `BoxCollider`.
struct BoxColliderDef {
  Vec3 center{0, 0, 0};    ///< local centre
  Vec3 size{1, 1, 1};      ///< full edge lengths along the local axes, world units before scale
  bool isTrigger = false;  ///< reports overlaps instead of colliding
};

/// An oriented box collider.
class BoxCollider final : public Collider {
 public:
  /// The component type name content uses.
  static constexpr const char* TypeName = "BoxCollider";
  /// A unit cube around the object's origin.
  BoxCollider() : BoxCollider(BoxColliderDef{}) {}
  /// A box as `def` describes.
  explicit BoxCollider(const BoxColliderDef& def);

  /// Designer fields: "center", "isTrigger" and "size".
  static void DescribeFields(FieldList<BoxCollider>& fields) {
    DescribeColliderFields(fields);
    fields.Add("size", &BoxCollider::size);
  }

  /// Full edge lengths along the object's local axes (each > 0).
  const Vec3& Size() const { return size; }
  /// Sets the edge lengths; the shape is rebuilt at the next sync.
  void SetSize(const Vec3& localSize);

 private:
  Vec3 size;
};

}  // namespace sa
