#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/AnimationSystem.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorLibrary.h"
#include "platform/animation/StateBehaviourRegistry.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/TemplateLibrary.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/World.h"
#include "platform/time/Time.h"

namespace sa::test {

/// The behaviour type names the game registers for the controllers in content.
const std::vector<std::string>& GameBehaviourNames();

/// One call of a stand-in for a game behaviour, as the stand-in saw it.
struct BehaviourCall {
  std::string type;   ///< the behaviour type name
  std::string phase;  ///< "Enter", "Fire" (the firing moment at normalized time 0.5) or "Exit"
  std::string state;
};

/// The real content folder with every component type the app registers, a world with its
/// physics and animation systems, and stand-ins for the game's state behaviours that record
/// what the controllers make them do. Frames run like the frame loop: starts, updates, the
/// animator phase, one physics step.
class ContentWorld : public ::testing::Test {
 protected:
  /// The fixed step and frame time of every test, game seconds.
  static constexpr float Dt = 0.02f;

  ContentWorld();

  /// Builds the prefab at `resourcePath` as a new root; fails the test when it does not build.
  GameObject& Spawn(std::string_view resourcePath, const Vec3& position = {0, 0, 0});
  /// A static floor whose top is at y = 0.
  GameObject& Floor();
  /// One frame of `Dt`.
  void Frame();
  /// Frames covering `seconds` of game time.
  void Play(float seconds);
  /// Calls made so far by the stand-in of behaviour `type`, in order.
  std::vector<BehaviourCall> CallsOf(std::string_view type) const;

  ComponentRegistry registry;
  TemplateLibrary templates;
  StateBehaviourRegistry behaviours;
  AnimatorLibrary animators;
  std::vector<BehaviourCall> calls;
  Time time;
  World world;
  PhysicsWorld physics{world};
  AnimationSystem animation{world};
};

}  // namespace sa::test
