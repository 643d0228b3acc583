#pragma once
#include <vector>

#include "platform/content/FieldList.h"
#include "platform/physics/Rigidbody.h"

/// Switches a body between animated (every part kinematic, asleep, no gravity) and ragdoll
/// (every part simulated under gravity).
class RagdollController : public sa::Component {
 public:
  /// The type name content uses.
  static constexpr const char* TypeName = "RagdollController";

  /// The body parts, stored with the content; `StartSerchRigidbody` rebuilds it.
  std::vector<sa::Ref<sa::Rigidbody>> ragdoolRigidbody;

  /// Declares the designer fields.
  static void DescribeFields(sa::FieldList<RagdollController>& fields) {
    fields.Add("ragdoolRigidbody", &RagdollController::ragdoolRigidbody);
  }

  /// Rebuilds the list from the hierarchy, depth first, each object's body after those of all
  /// its descendants (this object's own body last). An authoring aid: play never calls it.
  void StartSerchRigidbody();
  /// Every part, in list order: woken, simulated, under gravity.
  void OnRagdoll();
  /// Every part, in list order: kinematic, without gravity, asleep.
  void OffRagdoll();
};
