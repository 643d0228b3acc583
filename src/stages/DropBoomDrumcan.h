#pragma once
#include <cstdint>

#include "platform/content/FieldList.h"
#include "platform/physics/Rigidbody.h"
#include "stages/ExplosiveDrum.h"

/// An explosive drum held up on a shelf or a hook: the first shot frees the body that holds it,
/// so it falls and bursts where it lands on the ground; a second shot before that bursts it in
/// the air. Its blast never switches a body out of kinematic mode.
///
/// It never counts as a target: the bullet counts only a standing drum's death, so a dropping
/// drum marked as one would leave its stage a life it can never take. Content cannot set
/// `isMonster` on it.
class DropBoomDrumcan : public ExplosiveDrum {
 public:
  static constexpr const char* TypeName = "DropBoomDrumcan";

  /// Radius of this kind's blast sphere, world units.
  static constexpr float DropBlastRadius = 4;

  /// A drum of this kind has widened the camera in this attempt; shared by every such drum and
  /// cleared by the reset of any of them.
  static inline bool cameraMove = false;

  sa::Ref<sa::Rigidbody> rigidbody;  ///< the body that holds the drum up, freed by the first shot
  std::int32_t count = 0;            ///< 0 until the first go-off call, then 1: released

  /// Declares the designer fields: the drum's and rigidbody.
  static void DescribeFields(sa::FieldList<DropBoomDrumcan>& fields) {
    DescribeDrumFields(fields);
    fields.Add("rigidbody", &DropBoomDrumcan::rigidbody);
  }

  /// The drum's own solid shape stops pushing against its pieces, which ride it as it falls.
  void Awake() override;
  /// Frees the holding body on every call; the first call only releases the drum, a later one
  /// explodes it, once per attempt.
  void OnInteraction() override;
  /// Landing on the ground sets it off.
  void OnTriggerEnter(sa::Collider& other) override;
  /// Released no more, then the drum's reset.
  void OnDisable() override;

 protected:
  /// Every body is stilled; a target or bystander within `range` is freed, thrown and killed,
  /// one beyond it only stilled; any other body is freed and thrown.
  void TreatBody(sa::GameObject& found, sa::Rigidbody& body) override;
  float BlastRadius() const override { return DropBlastRadius; }
  bool& CameraMoved() override { return cameraMove; }
};
