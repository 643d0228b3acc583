#pragma once
#include <string>
#include <utility>

#include "platform/base/Math.h"
#include "platform/content/FieldList.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/scene/Component.h"

namespace sa {

namespace physics {
class Backend;
struct BodyRecord;
}  // namespace physics

/// Creation parameters of a `Rigidbody`.
struct RigidbodyDef {
  float mass = 1.0f;          ///< kilograms, > 0
  bool isKinematic = false;   ///< moved by its transform instead of by the simulation
  bool useGravity = true;     ///< the world's gravity acts on it
  float drag = 0.0f;          ///< linear drag per second (velocity decays as e^(-drag·t))
  float angularDrag = 0.05f;  ///< angular drag per second
  RigidbodyConstraints constraints = RigidbodyConstraints::None;
};

/// A simulated body. Colliders on its object and on descendants without a body of their own
/// make up its shape; the centre of mass is the volume-weighted centre of those colliders.
/// A dynamic body writes its pose back to its transform after every fixed step; setting the
/// transform of a dynamic body teleports it. A kinematic body follows its transform at every
/// fixed step (so tweens move it) and pushes dynamic bodies on the way. Velocities and forces
/// are in world space; angles in degrees. Changes made while the object is inactive are kept
/// and applied when it joins the simulation again.
class Rigidbody final : public Component {
 public:
  /// The component type name content uses.
  static constexpr const char* TypeName = "Rigidbody";
  /// A dynamic body of 1 kg under gravity.
  Rigidbody() : Rigidbody(RigidbodyDef{}) {}
  /// A body as `def` describes.
  explicit Rigidbody(const RigidbodyDef& def);
  ~Rigidbody() override;

  /// Mass in kilograms (> 0).
  float Mass() const { return def.mass; }
  /// Sets the mass; inertia scales with it.
  void SetMass(float kilograms);
  /// True while moved by its transform rather than by forces.
  bool IsKinematic() const { return def.isKinematic; }
  /// Switches between kinematic and dynamic at once; becoming kinematic drops the velocity.
  void SetKinematic(bool kinematic);
  /// True while the world's gravity acts on the body.
  bool UseGravity() const { return def.useGravity; }
  /// Turns gravity on or off for this body.
  void SetUseGravity(bool use);
  /// Linear drag per second (>= 0).
  float Drag() const { return def.drag; }
  /// Sets the linear drag.
  void SetDrag(float perSecond);
  /// Angular drag per second (>= 0).
  float AngularDrag() const { return def.angularDrag; }
  /// Sets the angular drag.
  void SetAngularDrag(float perSecond);
  /// Frozen world axes of position and rotation; freezing also clears velocity on those axes.
  RigidbodyConstraints Constraints() const { return def.constraints; }
  /// Sets the frozen axes (`RigidbodyConstraints::None` frees them all).
  void SetConstraints(RigidbodyConstraints constraints);

  /// Linear velocity of the centre of mass, world units per second.
  Vec3 Velocity() const;
  /// Sets the linear velocity (frozen axes keep 0); wakes the body when not zero.
  void SetVelocity(const Vec3& unitsPerSecond);
  /// Angular velocity about the world axes, degrees per second.
  Vec3 AngularVelocity() const;
  /// Sets the angular velocity (frozen axes keep 0); wakes the body when not zero.
  void SetAngularVelocity(const Vec3& degreesPerSecond);

  /// Puts the body to sleep at once: velocities drop to zero until something wakes it.
  void Sleep();
  /// Wakes the body so it simulates again.
  void WakeUp();
  /// True while the body sleeps (a kinematic body reports sleep from `Sleep` until `WakeUp`).
  bool IsSleeping() const;

  /// Applies a force at the centre of mass, interpreted by `mode`; wakes the body. Ignored by
  /// kinematic bodies.
  void AddForce(const Vec3& force, ForceMode mode = ForceMode::Force);
  /// Same as `AddForce(impulse, ForceMode::Impulse)`.
  void AddImpulse(const Vec3& impulse) { AddForce(impulse, ForceMode::Impulse); }
  /// Pushes the body away from `centre` as a blast would: the magnitude is `force` at the
  /// centre and falls off linearly to zero at `radius` (no push beyond it; a radius of 0 means
  /// full force at any distance), measured to the centre of mass. The push points from the
  /// centre lowered by `upwardsModifier` units towards the centre of mass, so a positive
  /// modifier throws bodies upwards.
  void AddExplosionForce(float force, const Vec3& centre, float radius, float upwardsModifier = 0,
                         ForceMode mode = ForceMode::Force);

  /// Centre of mass in world space.
  Vec3 WorldCenterOfMass() const;

  /// Designer fields: "mass", "isKinematic", "useGravity", "drag", "angularDrag" and
  /// "constraints" (the `RigidbodyConstraints` bit flags as one integer).
  static void DescribeFields(FieldList<Rigidbody>& fields) {
    // The values live in the definition the body was made from, so each field reaches into it.
    const auto add = [&fields](std::string name, FieldKind kind, void* (*member)(RigidbodyDef&)) {
      fields.Fields().push_back(FieldInfo{std::move(name), kind, [member](Component& component) -> void* {
                                            return member(static_cast<Rigidbody&>(component).def);
                                          }});
    };
    add("mass", FieldKind::Float, [](RigidbodyDef& def) -> void* { return &def.mass; });
    add("isKinematic", FieldKind::Bool, [](RigidbodyDef& def) -> void* { return &def.isKinematic; });
    add("useGravity", FieldKind::Bool, [](RigidbodyDef& def) -> void* { return &def.useGravity; });
    add("drag", FieldKind::Float, [](RigidbodyDef& def) -> void* { return &def.drag; });
    add("angularDrag", FieldKind::Float, [](RigidbodyDef& def) -> void* { return &def.angularDrag; });
    static_assert(sizeof(RigidbodyConstraints) == sizeof(int), "constraints are read as one integer");
    add("constraints", FieldKind::Int, [](RigidbodyDef& def) -> void* { return &def.constraints; });
  }

  /// Joins the physics world; colliders below it become its parts at the next sync.
  void OnEnable() final;
  /// Leaves the physics world at once, keeping velocity for when it returns.
  void OnDisable() final;

 private:
  friend class physics::Backend;
  bool InSimulation() const;

  RigidbodyDef def;
  Vec3 velocity{0, 0, 0};         ///< kept while not simulated
  Vec3 angularVelocity{0, 0, 0};  ///< radians per second, kept while not simulated
  Vec3 pendingForce{0, 0, 0};     ///< newtons waiting for the next step while not simulated
  bool sleeping = false;
  physics::Backend* backend = nullptr;
  physics::BodyRecord* record = nullptr;
};

}  // namespace sa
