/*
 * Moves a bullet straight ahead with a tween that hands it back to its object pool on completion,
 * and walks a body's hierarchy to throw its rigid parts.
 */
#include "aiming/Bullet.h"

#include "core/ObjectPoolingManager.h"
#include "core/Utility.h"
#include "platform/engine/Engine.h"
#include "platform/physics/Rigidbody.h"

namespace {

void BlastDescendants(sa::GameObject& parent, float power, const sa::Vec3& centre) {
  for (std::size_t i = 0; i < parent.ChildCount(); ++i) {
    sa::GameObject& child = parent.Child(i);
    BlastDescendants(child, power, centre);
    if (sa::Rigidbody* body = child.GetComponent<sa::Rigidbody>()) {
      // Cleared first, so the earlier motion of a part does not add to the blast.
      body->SetVelocity({0, 0, 0});
      body->AddExplosionForce(power, centre, Bullet::BoneBlastRadius);
    }
  }
}

}  // namespace

void Bullet::ForwadGo() {
  sa::Transform& transform = GetTransform();
  const sa::Vec3 end = transform.Position() + transform.Forward() * ForwardDistance;
  sa::Engine::Current()
      .Tweens()
      .Move(transform, end, Utility::bulletSpeed)
      .SetSpeedBased()
      .SetEase(sa::Ease::Linear)
      .OnComplete([self = sa::Ref<Bullet>(this)] {
        // The tween may outlive the bullet, so the callback holds a reference it can test and not
        // a raw `this`.
        if (Bullet* bullet = self.Get()) bullet->FlightOver();
      });
}

void Bullet::FlightOver() {
  if (ObjectPoolingManager* pools = ObjectPoolingManager::Existing()) pools->ReturnObject(&GetGameObject());
}

void Bullet::EntitiyBoneExp(sa::GameObject& root) {
  BlastDescendants(root, power, GetTransform().Position());
}
