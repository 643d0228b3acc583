/*
 * Checks what an animator writes to the transforms of its rig: sampled clips, blended fades, part
 * binding, and the cases where it must leave a part alone. Tests build an agent, advance whole
 * frames and read local positions and rotations back. Clip time moves with frames alone, so the
 * expected poses follow from the frame lengths.
 */
#include <gtest/gtest.h>

#include <string>

#include "AnimationTestWorld.h"
#include "platform/log/Log.h"

namespace sa {
namespace {

using AnimatorPose = test::AnimationTestWorld;

// The turn about the y axis in degrees, relative to the parent.
float Yaw(const GameObject& part) { return math::ToEuler(part.GetTransform().LocalRotation()).y; }

constexpr std::string_view FadeGraph = R"({
  "parameters": { "Go": "trigger" },
  "states": [ { "name": "A", "clip": "PoseA", "loop": true }, { "name": "B", "clip": "PoseB", "loop": true } ],
  "transitions": [ { "from": "A", "to": "B", "when": "Go", "fade": 0.5 } ]
})";

// The frame that takes the transition already advances the fade: after one frame 0.125 / 0.5 =
// 0.25 of it is done, so x is 0.25 * 2 = 0.5 and yaw 22.5. The fourth frame completes it. "B"
// counts as the current state from the start of the fade.
TEST_F(AnimatorPose, CrossFadeBlendsTheTwoPosesOverItsDuration) {
  struct Case {
    int framesIntoFade;
    float expectedX;
    float expectedYaw;
    bool inTransition;
  };
  // Frames of 0.125 s over a 0.5 s fade from (x 0, yaw 0) to (x 2, yaw 90).
  const Case cases[] = {
      {1, 0.5f, 22.5f, true}, {2, 1, 45, true}, {3, 1.5f, 67.5f, true}, {4, 2, 90, false}, {6, 2, 90, false}};
  for (const Case& c : cases) {
    Animator& animator = MakeAgent(Controller(FadeGraph));
    Frame(0.125);
    EXPECT_FLOAT_EQ(LeftArm().GetTransform().LocalPosition().x, 0);
    animator.SetTrigger("Go");
    Frames(c.framesIntoFade, 0.125);
    EXPECT_NEAR(LeftArm().GetTransform().LocalPosition().x, c.expectedX, 1e-4f) << c.framesIntoFade;
    EXPECT_NEAR(Yaw(LeftArm()), c.expectedYaw, 1e-2f) << c.framesIntoFade;
    EXPECT_EQ(animator.IsInTransition(), c.inTransition) << c.framesIntoFade;
    EXPECT_TRUE(animator.IsInState("B"));
    world.Destroy(animator.GetGameObject());
    // An empty frame flushes the destruction, so the next row's lookup of "Agent" cannot find the
    // old rig.
    Frame(0);
  }
}

// The fourth frame reaches exactly 1 s, where the looping clip wraps to 0 instead of holding its
// end value.
TEST_F(AnimatorPose, FollowsTheClipOfTheCurrentState) {
  MakeAgent(Controller(R"({"states": [{"name": "S", "clip": "Ramp", "loop": true}]})"));
  const float expected[] = {0.25f, 0.5f, 0.75f, 0, 0.25f};
  for (float x : expected) {
    Frame(0.25);
    EXPECT_NEAR(LeftArm().GetTransform().LocalPosition().x, x, 1e-5f);
  }
}

TEST_F(AnimatorPose, BindsPartsByNameAtAnyDepthOrByPath) {
  AnimationClipLibrary library;
  // "RightHand" is found by name two levels below Body, "Body/LeftArm" by its path, and "Tail"
  // matches nothing.
  library.Add(AnimationClip("Reach", 1,
                            {{.part = "RightHand", .positions = {{0, {0, 5, 0}}}},
                             {.part = "Body/LeftArm", .positions = {{0, {0, 6, 0}}}},
                             {.part = "Tail", .positions = {{0, {0, 7, 0}}}}}));
  auto loaded = AnimatorController::Load(R"({"states": [{"name": "S", "clip": "Reach"}]})", "reach.json",
                                         library, registry);
  ASSERT_TRUE(loaded) << loaded.GetError().message;
  Animator& animator = MakeAgent(loaded.Value());
  log::SetEcho(false);
  log::Capture capture;
  // Two frames, to show that the missing part is reported once and not per frame.
  Frame(0.25);
  Frame(0.25);
  log::SetEcho(true);
  EXPECT_EQ(animator.BoundPartCount(), 2u);
  EXPECT_FLOAT_EQ(world.Find("Agent/Body/RightArm/RightHand")->GetTransform().LocalPosition().y, 5);
  EXPECT_FLOAT_EQ(LeftArm().GetTransform().LocalPosition().y, 6);
  EXPECT_EQ(
      capture.Count("animation: /Agent: Animator: no part 'Tail' for clip 'Reach'; its curve is skipped"), 1);
}

TEST_F(AnimatorPose, OnlyChannelsAClipAnimatesAreWritten) {
  MakeAgent(Controller(R"({"states": [{"name": "S", "clip": "Spin", "loop": true}]})"));
  GameObject& hand = *world.Find("Agent/Body/RightArm/RightHand");
  Frame(0.25);
  // Another system (a tween, a script) moves the hand; the clip only turns it.
  hand.GetTransform().SetLocalPosition({1, 2, 3});
  // At 0.5 s the hand is halfway to 90 degrees, while the position set by hand survives.
  Frame(0.25);
  EXPECT_TRUE(math::ApproxEqual(hand.GetTransform().LocalPosition(), {1, 2, 3}));
  EXPECT_NEAR(Yaw(hand), 45, 1e-2f);
}

TEST_F(AnimatorPose, DisabledAnimatorHoldsThePoseAndLeavesThePartsAlone) {
  Animator& animator = MakeAgent(Controller(R"({"states": [{"name": "S", "clip": "Ramp", "loop": true}]})"));
  Frames(2, 0.25);
  animator.SetEnabled(false);
  Frames(2, 0.25);
  EXPECT_NEAR(LeftArm().GetTransform().LocalPosition().x, 0.5f, 1e-5f);
  // A ragdoll moves the arm while the animator is off: nothing writes over it.
  LeftArm().GetTransform().SetLocalPosition({0, -1, 0});
  Frame(0.25);
  EXPECT_TRUE(math::ApproxEqual(LeftArm().GetTransform().LocalPosition(), {0, -1, 0}));
  // Clip time stood still while disabled: it resumes from 0.5 s, so one frame gives 0.75.
  animator.SetEnabled(true);
  Frame(0.25);
  EXPECT_NEAR(LeftArm().GetTransform().LocalPosition().x, 0.75f, 1e-5f);
}

TEST_F(AnimatorPose, RebindRestoresTheBindPoseAndFindsReplacedParts) {
  Animator& animator = MakeAgent(Controller(FadeGraph));
  // Moved before the first frame, so this becomes the bind pose that Rebind must bring back.
  LeftArm().GetTransform().SetLocalPosition({0.5f, 1, 0});
  LeftArm().GetTransform().SetLocalRotation(math::FromEuler({0, 30, 0}));
  Frame(0.25);
  animator.SetTrigger("Go");
  Frames(4, 0.25);
  ASSERT_NEAR(LeftArm().GetTransform().LocalPosition().x, 2, 1e-5f);

  // The arm is replaced by a new object of the same name (a re-attached limb).
  GameObject& body = *world.Find("Agent/Body");
  world.Destroy(LeftArm());
  // Removes the old arm, leaving one "LeftArm" to bind.
  Frame(0.25);
  GameObject& newArm = world.CreateObject("LeftArm", &body);
  animator.Rebind();
  // No frame has run since Rebind, so it wrote the remembered pose to the new object itself.
  EXPECT_TRUE(math::ApproxEqual(newArm.GetTransform().LocalPosition(), {0.5f, 1, 0}));
  EXPECT_NEAR(Yaw(newArm), 30, 1e-2f);
  EXPECT_TRUE(animator.IsInState("A"));
  Frame(0.25);
  EXPECT_NEAR(newArm.GetTransform().LocalPosition().x, 0, 1e-5f) << "PoseA drives the new arm";
}

}  // namespace
}  // namespace sa
