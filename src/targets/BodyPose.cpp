/*
 * Copies a body's local pose into variables the caller owns and later writes it back; nothing is
 * kept here, so each caller must record before it restores.
 */
#include "targets/BodyPose.h"

#include "platform/animation/Animator.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/GameObject.h"

void BodyPose::Record(const sa::Transform& transform, sa::Vec3& position, sa::Vec3& eulerAngles) {
  position = transform.LocalPosition();
  eulerAngles = transform.LocalEulerAngles();
}

void BodyPose::Restore(sa::GameObject& body, sa::Animator* animator, const sa::Vec3& position,
                       const sa::Vec3& eulerAngles) {
  if (animator) animator->SetEnabled(true);
  sa::Transform& transform = body.GetTransform();
  transform.SetLocalPosition(position);
  transform.SetLocalEulerAngles(eulerAngles);
  if (sa::Rigidbody* rigidbody = body.GetComponent<sa::Rigidbody>()) {
    rigidbody->SetConstraints(sa::RigidbodyConstraints::FreezeAll);
    // Speed picked up before the reset is dropped, so none of it is left in the restored body.
    rigidbody->SetVelocity({0, 0, 0});
  }
}
