/*
 * Sets off a standing drum once and decides, body by body, what its blast does: props keep their
 * physics state, while other bodies are freed first.
 */
#include "stages/BoomDrumcan.h"

#include "stages/Interaction.h"

void BoomDrumcan::OnInteraction() {
  if (isUse) return;
  Explode();
}

void BoomDrumcan::TreatBody(sa::GameObject& found, sa::Rigidbody& body) {
  if (!found.GetComponent<Interaction>()) {
    body.SetKinematic(false);
    body.SetVelocity({0, 0, 0});
    body.SetConstraints(sa::RigidbodyConstraints::None);
  }
  if (IsVictim(found)) {
    if (!InRange(found)) return;
    Push(body);
    Kill(found);
    return;
  }
  Push(body);
}
