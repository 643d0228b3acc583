#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/AnimationClipLibrary.h"
#include "platform/animation/AnimationSystem.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/animation/StateBehaviourRegistry.h"
#include "platform/scene/World.h"
#include "platform/time/Time.h"

namespace sa::test {

/// One behaviour call as a recorder saw it.
struct BehaviourEvent {
  std::string phase;  ///< "Enter", "Update" or "Exit"
  std::string state;
  float normalizedTime = 0;
};

/// A tiny world with the animation system, a behaviour registry with test behaviours and a clip
/// library, driven frame by frame like the frame loop does.
///
/// Clips: "Ramp" (1 s, LeftArm x = clip time), "PoseA" (LeftArm at the origin, yaw 0), "PoseB"
/// (LeftArm at x = 2, yaw 90), "Short" (0.1 s), "Spin" (1 s, RightHand yaw 0 to 90, rotation only).
/// Behaviours: "Recorder" (records every call in `events`), "Firing" (fields fireTime = 0.5:
/// counts a shot in `shots` and `shooters` at the first update at or past fireTime, once per entry),
/// "Trigger" (field trigger: sets it on the animator on enter), "Disabler" (disables the
/// animator on its first update).
class AnimationTestWorld : public ::testing::Test {
 protected:
  AnimationTestWorld();

  /// Loads a controller from `json`; fails the test and returns null when it does not load.
  std::shared_ptr<const AnimatorController> Controller(std::string_view json);
  /// A rig "Agent" with Body, Body/LeftArm, Body/RightArm and Body/RightArm/RightHand, and an
  /// animator playing `controller` on Agent.
  Animator& MakeAgent(std::shared_ptr<const AnimatorController> controller, std::string name = "Agent");
  /// One frame of `seconds` game time: starts, updates, the animator phase, destruction.
  void Frame(double seconds);
  /// `count` frames of `seconds` each.
  void Frames(int count, double seconds);
  /// LeftArm of the rig named `rig`.
  GameObject& LeftArm(std::string_view rig = "Agent");

  World world;
  Time time;
  AnimationSystem system{world};
  StateBehaviourRegistry registry;
  AnimationClipLibrary clips;
  std::vector<BehaviourEvent> events;
  int shots = 0;
  std::vector<std::string> shooters;  ///< names of the animators' objects, one per shot
};

}  // namespace sa::test
