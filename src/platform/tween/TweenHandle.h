#pragma once
#include <optional>

#include "platform/base/Math.h"
#include "platform/tween/TweenControl.h"

namespace sa {

/// Handle to a tween (see `TweenControl` for the common configuration and control).
class TweenHandle : public TweenControl<TweenHandle> {
 public:
  /// An invalid handle.
  TweenHandle() = default;

  /// Turns a path tween to face along its path: forward points at the spot `lookAhead` of the
  /// path further on (a fraction, at least `PathLookAheadMinimum`), with `up` as the up hint.
  TweenHandle SetLookAt(float lookAhead, const Vec3& up = math::Up) const;
  /// Length of a path tween's path in world units: the built path once started, before that the
  /// path measured from the object's current position. 0 for other tweens.
  float PathLength() const;
  /// What a straight move (`Move`, `LocalMove`, `MoveX`, `ScaleTo`...) will have written to its
  /// channel `seconds` of its clock from now if nothing stops it, its ease, delay and loops
  /// included; before its start, reckoned from the value it would start from now. Nothing for
  /// other kinds, a tween inside a sequence or a dead handle. Only reads.
  std::optional<Vec3> MoveValueAfter(float seconds) const;

 private:
  friend class TweenEngine;
  friend class SequenceHandle;
  TweenHandle(TweenEngine* engine, std::uint32_t index, std::uint32_t generation)
      : TweenControl(engine, index, generation) {}
};

}  // namespace sa
