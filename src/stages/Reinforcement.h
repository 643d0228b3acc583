#pragma once
#include "platform/content/FieldList.h"
#include "platform/physics/Rigidbody.h"
#include "stages/Interaction.h"

class Enemy;
class People;

/// A heavy hanging load: shot, it drops and crushes whatever it meets before it lands. Until it
/// lands anything that walks into it dies too, hanging or falling; once it has touched the
/// ground it harms nobody. Enabled again, it hangs in its designed place.
class Reinforcement : public Interaction {
 public:
  static constexpr const char* TypeName = "Reinforcement";
  /// Shake of the `Default` camera when the load crushes a target: amplitude, and seconds.
  static constexpr float CrushShakeAmplitude = 5.0f;
  static constexpr float CrushShakeTime = 0.1f;

  sa::Ref<sa::Rigidbody> rb;       ///< its own body, taken on creation
  sa::Ref<sa::GameObject> parent;  ///< where it hangs: its parent at creation
  sa::Ref<Enemy> outEnemy;         ///< scratch: the target met last
  sa::Ref<People> outPeople;       ///< scratch: the bystander met last

  /// Declares the designer fields.
  static void DescribeFields(sa::FieldList<Reinforcement>& fields) { DescribeInteractionFields(fields); }

  /// Takes its own body and its parent, then the prop's creation step.
  void Awake() override;
  /// Hangs again: kinematic, back under `parent`, ready, and in its designed pose.
  void OnEnable() override;
  /// Every call, landed or not: "Drop", the effect, and the load falls free in the stage.
  void OnInteraction() override;
  /// Crushes a target or bystander while not landed, lands on "Ground", rides a "Car".
  void OnTriggerEnter(sa::Collider& other) override;
  /// Lands on "Ground".
  void OnCollisionEnter(const sa::Collision& collision) override;

 private:
  void Land();

  sa::Ref<People> crushedPeople;  ///< the bystander this fall has killed, met again by another collider
};
