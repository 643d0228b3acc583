#pragma once
#include "platform/content/FieldList.h"
#include "platform/physics/Rigidbody.h"

/// Lets an object return to its starting local pose when its stage is shown again; a rigid
/// prop that was knocked over also comes back frozen and kinematic.
class ObjectReset : public sa::Component {
 public:
  /// The component type name content uses.
  static constexpr const char* TypeName = "ObjectReset";
  sa::Vec3 startPosition{0, 0, 0};  ///< local position recorded when enabled
  sa::Vec3 localEular{0, 0, 0};     ///< local Euler angles recorded when enabled, degrees
  sa::Ref<sa::Rigidbody> rb;        ///< the body to freeze on disable, or none

  static void DescribeFields(sa::FieldList<ObjectReset>& fields) { fields.Add("rb", &ObjectReset::rb); }
  void OnEnable() override;
  void OnDisable() override;
};
