#pragma once
#include "platform/scene/World.h"
#include "platform/time/EngineSystem.h"

namespace sa {

class CutscenePlayer;

/// Runs every cut-scene player of a world in the animator phase of the frame (after routines
/// and tweens, before `LateUpdate` and the camera brain), in the order the players became
/// active, each on its own clock. Players activated during the phase wait for the next frame.
/// A play started after the frame's input phase (in `Start`, `Update`, routines, tweens or
/// `LateUpdate`) is shown at time 0 in that frame and advances from the next one; one started
/// before it (in a fixed step, or between frames) advances in that frame already.
class CutsceneSystem : public EngineSystem {
 public:
  /// Plays the cut-scenes of `world`, which must outlive the system.
  explicit CutsceneSystem(World& world);

  void OnInput(const Time& time) override;
  void OnAnimate(const Time& time) override;

 private:
  LiveList<CutscenePlayer> players;
};

}  // namespace sa
