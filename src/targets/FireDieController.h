#pragma once
#include <cstdint>

#include "core/DieEventHandler.h"
#include "platform/animation/Animator.h"
#include "platform/base/Math.h"
#include "platform/content/FieldList.h"
#include "stages/Interaction.h"
#include "targets/RagdollController.h"

/// The dying gunman: a prop that, when shot, falls as a ragdoll and fires a fanned volley of
/// straight bullets that kill the agent, bystanders and targets alike. He fires once.
class FireDieController : public Interaction {
 public:
  /// The type name content uses.
  static constexpr const char* TypeName = "FireDieController";
  /// A volley of at least this many bullets sounds like a shotgun.
  static constexpr std::int32_t ShotGunCount = 11;
  /// Sideways spread of one fan step, along the gunman's right axis per unit of direction.
  static constexpr float FanStep = 0.05f;
  /// Largest random height jitter of a fanned bullet's direction.
  static constexpr float HeightJitter = 0.05f;
  /// Distance from the gunman to each bullet's goal, world units.
  static constexpr float BulletReach = 10.0f;
  /// Seconds a volley bullet lives before its pool takes it back.
  static constexpr float BulletLifetime = 1.0f;

  sa::Ref<RagdollController> ragdoll;        ///< the gunman's body
  sa::Ref<sa::GameObject> gun;               ///< his gun; bullets start here and fly along its forward axis
  sa::Ref<sa::GameObject> look;              ///< what the camera follows when he is shot
  sa::Ref<sa::GameObject> line;              ///< his aim line, shown while he stands
  std::int32_t count = 1;                    ///< bullets in the volley
  sa::Ref<sa::GameObject> bullet;            ///< the bullet being launched
  sa::Vec3 dir{0, 0, 0};                     ///< the direction of the bullet being launched
  sa::Ref<DieEventHandler> dieEventHandler;  ///< told when he is shot; may be empty

  /// Declares the designer fields.
  static void DescribeFields(sa::FieldList<FireDieController>& fields) {
    DescribeInteractionFields(fields);
    fields.Add("ragdoll", &FireDieController::ragdoll)
        .Add("gun", &FireDieController::gun)
        .Add("look", &FireDieController::look)
        .Add("line", &FireDieController::line)
        .Add("count", &FireDieController::count)
        .Add("dieEventHandler", &FireDieController::dieEventHandler);
  }

  /// Shows the aim line, ragdoll off, then ready as any prop.
  void OnEnable() override;
  /// The prop's reset, and the body's animator on again.
  void OnDisable() override;
  /// He is shot: the handler told, the camera's look-at point set, the volley fired, the body
  /// dropped, and off the car when he rides one. Nothing on a second shot.
  void OnInteraction() override;

 private:
  /// His own animator, or else the one on his ragdoll's object (a body one level down).
  sa::Animator* BodyAnimator() const;
};
