#pragma once
#include <cstdint>
#include <vector>

#include "platform/base/Math.h"
#include "platform/content/FieldList.h"
#include "platform/physics/Rigidbody.h"
#include "stages/Interaction.h"

namespace sa {
class Collider;
}

/// What the two kinds of explosive drum share: the blast that kills what stands close, throws
/// loose bodies and sets off every other prop it catches 0.2 s later, the first blast's widening
/// of the gameplay camera, the drum blown to pieces, and the reset that makes it whole again. A
/// kind says how its blast treats the bodies it finds and how far it reaches.
class ExplosiveDrum : public Interaction {
 public:
  /// Seconds between a blast and the go-off of each prop it caught.
  static constexpr float ChainDelay = 0.2f;
  /// How far below the drum the blast is centred, world units.
  static constexpr float BlastDepth = 2;
  /// Reach of the push a blast gives the bodies it finds, world units.
  static constexpr float BodyPushRadius = 6;
  /// The drum's own pieces are pushed this many times `power`, over `PiecePushRadius` units.
  static constexpr float PiecePushScale = 10;
  static constexpr float PiecePushRadius = 12;
  /// Degrees the gameplay camera widens by, and the seconds of its widening, hold and return.
  static constexpr float CameraWidening = 15;
  static constexpr float WidenSeconds = 0.3f;
  static constexpr float HoldSeconds = 0.3f;
  static constexpr float ReturnSeconds = 0.5f;
  /// The shake of the gameplay camera for each collider a blast finds: gain and seconds.
  static constexpr float ShakeAmplitude = 0.2f;
  static constexpr float ShakeSeconds = 0.1f;
  /// The blast's sound and its volume.
  static constexpr const char* ExplosionClip = "Explosion";
  static constexpr float ExplosionVolume = 1;

  float power = 100;                        ///< force of the blast on the bodies it finds
  float range = 3;                          ///< kill distance from the drum's own position, world units
  sa::Ref<sa::GameObject> boomRangeEffect;  ///< the danger-zone indicator, shown until the blast
  sa::Vec3 explosionPos{0, 0, 0};           ///< the blast centre: the drum lowered by `BlastDepth`
  bool isMonster = false;                   ///< the drum counts as a living target of the stage
  std::vector<sa::Ref<Interaction>> interactions;  ///< props the blast caught, in the order found
  std::int32_t index = 0;                          ///< the next entry of `interactions` to set off
  float defaultField = 0;  ///< the gameplay camera's field of view before the widening, degrees
  bool isOn = false;       ///< `boomRangeEffect` was showing when the drum was enabled

  /// Declares the designer fields both kinds have: the outline and prop fields, power, range and
  /// boomRangeEffect.
  template <typename T>
  static void DescribeDrumFields(sa::FieldList<T>& fields) {
    DescribeInteractionFields(fields);
    fields.Add("power", &ExplosiveDrum::power)
        .Add("range", &ExplosiveDrum::range)
        .Add("boomRangeEffect", &ExplosiveDrum::boomRangeEffect);
  }

  /// Captures the designed pose, and which pieces are kinematic by design.
  void Awake() override;
  /// Ready; a drum that counts as a target adds one living target; notes whether the danger
  /// zone is showing.
  void OnEnable() override;
  /// Whole again: no caught props, this kind's camera widening free for the next attempt, the
  /// danger zone as it was at enable, then the prop reset, with every piece back to its designed
  /// kinematic state.
  void OnDisable() override;

 protected:
  /// How a kind's blast treats one body it found: the body of the collider's own object.
  virtual void TreatBody(sa::GameObject& found, sa::Rigidbody& body) = 0;
  /// Radius of the blast sphere, world units.
  virtual float BlastRadius() const = 0;
  /// The kind's flag: a drum of this kind has widened the camera in this attempt.
  virtual bool& CameraMoved() = 0;

  /// The blast, for a drum that is not gone off yet: gone off, effect shown, danger zone hidden,
  /// the camera widened once per attempt and kind, every collider on the "Target" layer within
  /// `BlastRadius()` of `explosionPos` handled, the drum blown apart, a riding drum left on the road.
  void Explode();
  /// Whether `found` stands within `range` of the drum.
  bool InRange(const sa::GameObject& found) const;
  /// Pushes `body` away from `explosionPos` with `power` over `BodyPushRadius`.
  void Push(sa::Rigidbody& body) const;
  /// Whether a blast kills `found` when it stands in range: a target (tagged "Target") or a
  /// bystander.
  static bool IsVictim(const sa::GameObject& found);
  /// Turns off `found`'s animator and kills what it is: a target takes a counted hit, a
  /// bystander dies and fails the stage.
  static void Kill(sa::GameObject& found);

 private:
  void WidenCamera();
  void HandleFound(sa::Collider& collider);
  void Catch(Interaction& prop);
  void SetOffNext();
  void BlowApart();
  void LeaveOnRoad();

  std::vector<sa::Collider*> found;           ///< the blast's query, kept for its capacity
  std::vector<sa::Ref<sa::Collider>> caught;  ///< the query's colliders, checked as they are handled
  std::vector<sa::Ref<sa::Rigidbody>> kinematicPieces;  ///< pieces that ride the drum as kinematic bodies
};
