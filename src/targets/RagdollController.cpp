/*
 * Flips a stored list of rigid bodies between animated and simulated. Both switches walk the same
 * list and skip empty entries, so a part missing from it is never changed.
 */
#include "targets/RagdollController.h"

namespace {

// Children are visited before the object's own body is added: a hip over a knee over a foot gives
// foot, knee, hip.
void CollectAfterDescendants(const sa::GameObject& object, std::vector<sa::Ref<sa::Rigidbody>>& out) {
  for (std::size_t i = 0; i < object.ChildCount(); ++i) CollectAfterDescendants(object.Child(i), out);
  if (sa::Rigidbody* body = object.GetComponent<sa::Rigidbody>()) out.emplace_back(body);
}

}  // namespace

void RagdollController::StartSerchRigidbody() {
  ragdoolRigidbody.clear();
  CollectAfterDescendants(GetGameObject(), ragdoolRigidbody);
}

void RagdollController::OnRagdoll() {
  for (const sa::Ref<sa::Rigidbody>& part : ragdoolRigidbody) {
    sa::Rigidbody* body = part.Get();
    if (!body) continue;
    body->WakeUp();
    body->SetKinematic(false);
    body->SetUseGravity(true);
  }
}

void RagdollController::OffRagdoll() {
  for (const sa::Ref<sa::Rigidbody>& part : ragdoolRigidbody) {
    sa::Rigidbody* body = part.Get();
    if (!body) continue;
    body->SetKinematic(true);
    body->SetUseGravity(false);
    body->Sleep();
  }
}
