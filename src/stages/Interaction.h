#pragma once
#include "aiming/OutLineChanger.h"
#include "platform/base/Math.h"
#include "platform/content/FieldList.h"
#include "platform/physics/Rigidbody.h"

class CarController;

/// Base of the interactive props a bullet can set off. A prop returns to its designed pose and
/// state every time it is disabled, so a retried stage has every prop ready again.
///
/// A prop is often built of several meshes on child objects with no one `render`; its outline
/// then covers every child but the last, which is where a prop keeps its `effect`.
class Interaction : public OutLineChanger {
 public:
  sa::Ref<sa::GameObject> effect;      ///< shown when the prop goes off, hidden on reset; may be empty
  bool isUse = false;                  ///< the prop has gone off; false after every enable and reset
  bool isRide = false;                 ///< rides one of the stage's enemy cars when its group is armed
  sa::Ref<CarController> car;          ///< the car taken by `Ride()`
  sa::Vec3 startPosition{0, 0, 0};     ///< local position captured on creation
  sa::Vec3 localEulerAngles{0, 0, 0};  ///< local Euler angles captured on creation, degrees
  sa::Ref<sa::Rigidbody> outRb;        ///< its own rigid body, looked up at reset

  /// Declares the outline fields and the designer fields of `Interaction` for subclass `T`.
  template <typename T>
  static void DescribeInteractionFields(sa::FieldList<T>& fields) {
    DescribeOutLineFields(fields);
    fields.Add("effect", &Interaction::effect).Add("isRide", &Interaction::isRide);
  }

  /// Switches the outline as `OutLineChanger` does when `render` is set; otherwise on the meshes
  /// of every child but the last (nothing with fewer than two children). Off puts every such
  /// mesh, the `effect` aside, back to the look of the first mesh outlined, captured once.
  void SetOutLineValues(bool on) override;

  /// Captures the designed local pose.
  void Awake() override;
  /// Ready again: `isUse` cleared.
  void OnEnable() override;
  /// The reset: ready, effect hidden, own body and children's bodies still and frozen, the
  /// designed pose back, children at their parent's origin, the animator on.
  void OnDisable() override;
  /// The bullet (or a button, an explosion, a truck) set the prop off. Each kind decides what
  /// that does and guards against a second go-off itself.
  virtual void OnInteraction() = 0;

  /// Takes the stage's next enemy car into `car` and sits in it, keeping its own parent.
  void Ride();
};
