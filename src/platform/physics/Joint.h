#pragma once
#include "platform/base/Math.h"
#include "platform/content/FieldList.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace sa {

class Rigidbody;
namespace physics {
class Backend;
struct JointRecord;
}  // namespace physics

/// Concrete kind of a joint.
enum class JointKind { Hinge, Character };

/// Base of the joints: ties the `Rigidbody` on this object to a connected body (or, without
/// one, to a fixed point in the world) at an anchor. The connected side's anchor and frame are
/// captured from the poses at the moment the joint first connects, so the rest pose is the
/// pose the bodies had then. The joint is in force while both bodies are simulated; a
/// connected body that is inactive or destroyed leaves the joint slack.
class Joint : public Component {
 public:
  ~Joint() override;

  /// Which concrete joint this is.
  JointKind Kind() const { return kind; }
  /// The body on the other side, or null for the world.
  Rigidbody* ConnectedBody() const;
  /// Sets the other side (nullptr: the world); its frame is captured again.
  void SetConnectedBody(Rigidbody* body);
  /// Anchor point in this object's local space.
  const Vec3& Anchor() const { return anchor; }
  /// Moves the anchor; the joint connects anew at the next sync.
  void SetAnchor(const Vec3& localAnchor);
  /// Main axis in this object's local space (hinge axis, or twist axis); need not be normalised.
  const Vec3& Axis() const { return axis; }
  /// Turns the axis; the joint connects anew at the next sync.
  void SetAxis(const Vec3& localAxis);
  /// True when the two connected bodies still collide with each other (default false).
  bool EnableCollision() const { return enableCollision; }
  /// Lets the connected bodies collide (or not); the joint connects anew at the next sync.
  void SetEnableCollision(bool enable);
  /// True while the constraint acts (both bodies simulated).
  bool IsConnected() const;

  /// Joins the physics world; the joint connects once both bodies are simulated.
  void OnEnable() final;
  /// Leaves the physics world at once.
  void OnDisable() final;

 protected:
  /// For the concrete joints.
  Joint(JointKind kind, Rigidbody* connectedBody, const Vec3& anchor, const Vec3& axis, bool enableCollision);
  /// Subclasses call this after changing a limit so the constraint is rebuilt.
  void SettingsChanged();
  /// Declares the designer fields every joint has for the concrete joint type `T`:
  /// "connectedBody" (the path of the object whose body it ties to; none: the world),
  /// "anchor", "axis" and "enableCollision".
  template <typename T>
  static void DescribeJointFields(FieldList<T>& fields) {
    fields.Add("connectedBody", static_cast<Ref<Rigidbody> T::*>(&Joint::connectedBody))
        .Add("anchor", static_cast<Vec3 T::*>(&Joint::anchor))
        .Add("axis", static_cast<Vec3 T::*>(&Joint::axis))
        .Add("enableCollision", static_cast<bool T::*>(&Joint::enableCollision));
  }

 private:
  friend class physics::Backend;
  JointKind kind;
  Ref<Rigidbody> connectedBody;
  Vec3 anchor;
  Vec3 axis;
  bool enableCollision;
  physics::Backend* backend = nullptr;
  physics::JointRecord* record = nullptr;
};

}  // namespace sa
