#pragma once
#include <string>
#include <vector>

#include "platform/base/Math.h"
#include "platform/scene/Ref.h"

namespace sa {
class AnimatorController;
class GameObject;
struct AnimatorState;
}  // namespace sa

namespace sa::animation {

/// Local poses of an animator's bound parts, one entry per part in binding order.
struct Pose {
  std::vector<Vec3> positions;
  std::vector<Quat> rotations;
};

/// The parts of a rig that a controller's clips animate, found once by name under the animated
/// object and kept as checked references, with the local pose each had when first bound (the
/// bind pose). Sampling and writing use only what binding prepared: no lookup or allocation per
/// frame. Only channels some clip animates are written, so other code may move the rest.
class PoseBinding {
 public:
  /// Finds every part named by the controller's clips among `root`'s descendants (a plain name
  /// matches the first such descendant in pre-order, a slash path is followed from `root`) and
  /// captures their bind pose. Missing parts are logged once and skipped.
  void Bind(const GameObject& root, const AnimatorController& controller);
  /// Finds the parts again by name (objects may have been replaced), keeping the bind pose; a
  /// part found for the first time gives its current pose as its bind pose.
  void Resolve(const GameObject& root);
  /// Forgets every part (for a new controller).
  void Clear();
  /// True once `Bind` ran.
  bool IsBound() const { return bound; }
  /// Parts found and kept.
  std::size_t PartCount() const;
  /// A pose buffer sized for the bound parts.
  Pose MakePose() const;

  /// The pose of state `stateIndex` (whose definition is `state`) after `seconds` in it: its clip
  /// sampled at seconds × state speed, looping or clamped; parts it does not animate hold the
  /// bind pose.
  void Sample(int stateIndex, const AnimatorState& state, double seconds, Pose& out) const;
  /// Writes `pose` onto the parts.
  void Apply(const Pose& pose) const;
  /// Writes the pose `weight` (0..1) of the way from `from` to `to` onto the parts.
  void ApplyBlend(const Pose& from, const Pose& to, float weight) const;
  /// Writes the bind pose onto the parts.
  void ApplyBindPose() const;

 private:
  struct Part {
    std::string name;
    Ref<GameObject> object;
    Vec3 bindPosition{0, 0, 0};
    Quat bindRotation{1, 0, 0, 0};
    bool animatesPosition = false;
    bool animatesRotation = false;
    bool hasBindPose = false;  ///< false while the part was never found
  };
  static void CaptureBindPose(Part& part);
  void WritePart(const Part& part, const Vec3& position, const Quat& rotation) const;

  std::vector<Part> parts;
  std::vector<std::vector<int>> curveParts;  ///< per state: the part of each clip curve, -1 when unbound
  bool bound = false;
};

}  // namespace sa::animation
