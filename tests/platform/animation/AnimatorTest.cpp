/*
 * Drives an animator's state machine frame by frame and checks which state it is in, how far that
 * state has played and which triggers are still pending. A test turns a JSON graph into a
 * controller, hands it to an agent's animator, sets parameters and then steps time by fixed
 * amounts. An animator's first frame enters and plays the default state without testing
 * transitions, so tests that expect a switch run at least one frame before it. Table-driven tests
 * build an agent for each row and destroy it before the next, because the world and its clock are
 * shared by the rows of one test.
 */
#include <gtest/gtest.h>

#include <string>

#include "AnimationTestWorld.h"
#include "platform/log/Log.h"

namespace sa {
namespace {

using AnimatorStateMachine = test::AnimationTestWorld;

// Both transitions test the same trigger, so a single Go that was not consumed would carry the
// animator from Idle through A to B. No default is named, and the tests below find the animator in
// Idle, the first state listed.
constexpr std::string_view TwoStepGraph = R"({
  "parameters": { "Go": "trigger", "Other": "trigger" },
  "states": [ { "name": "Idle", "clip": "Ramp", "loop": true }, { "name": "A", "clip": "Ramp", "loop": true },
              { "name": "B", "clip": "Ramp", "loop": true } ],
  "transitions": [ { "from": "Idle", "to": "A", "when": "Go" }, { "from": "A", "to": "B", "when": "Go" } ]
})";

// The default is listed second, so an animator that simply took the first state would fail here.
// No frame is run: the state can be read as soon as the agent exists, at normalized time 0.
TEST_F(AnimatorStateMachine, StartsInTheDefaultStateAndStaysForItsFirstFrame) {
  Animator& animator = MakeAgent(Controller(R"({"default": "B", "states": [{"name": "A"}, {"name": "B"}]})"));
  EXPECT_EQ(animator.CurrentStateName(), "B");
  EXPECT_TRUE(animator.IsInState("B"));
  EXPECT_FALSE(animator.IsInState("A"));
  EXPECT_FLOAT_EQ(animator.NormalizedTime(), 0);
}

TEST_F(AnimatorStateMachine, TriggerSetBeforeTheFirstFrameFiresAfterTheEntryFrame) {
  Animator& animator = MakeAgent(Controller(TwoStepGraph));
  animator.SetTrigger("Go");
  // The entry frame leaves the trigger pending instead of dropping it, and the second frame acts
  // on it.
  Frame(0.25);
  EXPECT_TRUE(animator.IsInState("Idle"));
  Frame(0.25);
  EXPECT_TRUE(animator.IsInState("A"));
}

TEST_F(AnimatorStateMachine, TriggerMovesToTheNextStateAndIsConsumed) {
  Animator& animator = MakeAgent(Controller(TwoStepGraph));
  // Several idle frames first show that time alone does not fire a transition that has a
  // condition.
  Frames(3, 0.25);
  EXPECT_TRUE(animator.IsInState("Idle"));
  animator.SetTrigger("Go");
  EXPECT_TRUE(animator.IsTriggerSet("Go"));
  Frame(0.25);
  EXPECT_TRUE(animator.IsInState("A"));
  EXPECT_FALSE(animator.IsTriggerSet("Go"));
  // One trigger moves one step: A → B waits for the next Go.
  Frames(3, 0.25);
  EXPECT_TRUE(animator.IsInState("A"));
  animator.SetTrigger("Go");
  Frame(0.25);
  EXPECT_TRUE(animator.IsInState("B"));
}

TEST_F(AnimatorStateMachine, UnusedTriggerWaitsForATransitionThatTestsIt) {
  Animator& animator = MakeAgent(Controller(R"({
    "parameters": { "Go": "trigger", "Other": "trigger" },
    "states": [ { "name": "Idle" }, { "name": "A" }, { "name": "B" } ],
    "transitions": [ { "from": "Idle", "to": "A", "when": "Go" }, { "from": "A", "to": "B", "when": "Other" } ]
  })"));
  // Idle's one transition tests Go, so Other stays set through frames that have no use for it.
  // Once A is current, the next frame finds it still pending and moves on to B without a second
  // SetTrigger.
  animator.SetTrigger("Other");
  Frame(0.25);
  EXPECT_TRUE(animator.IsInState("Idle"));
  EXPECT_TRUE(animator.IsTriggerSet("Other"));
  animator.SetTrigger("Go");
  Frame(0.25);
  EXPECT_TRUE(animator.IsInState("A"));
  Frame(0.25);
  EXPECT_TRUE(animator.IsInState("B"));
  EXPECT_FALSE(animator.IsTriggerSet("Other"));
}

TEST_F(AnimatorStateMachine, ResetTriggerCancelsAPendingTransition) {
  Animator& animator = MakeAgent(Controller(TwoStepGraph));
  animator.SetTrigger("Go");
  animator.ResetTrigger("Go");
  // Two frames are needed: the first is the entry frame, which would stay in Idle even with Go
  // pending.
  Frames(2, 0.25);
  EXPECT_TRUE(animator.IsInState("Idle"));
}

// Frames of 0.25 s on a 1 s clip: the state's normalized time before frame k's transitions is
// 0.25 × (k − 1).
TEST_F(AnimatorStateMachine, ExitTimeTransitionsFireWhenTheStateReachesTheirTime) {
  struct Case {
    const char* name;
    bool loop;
    float exitTime;
    bool needsGo;
    int goBeforeFrame;  ///< 0: Go is never set
    int switchFrame;    ///< frame on whose transitions the state is left; 0: never within 12 frames
  };
  // With exit time 0.75 and Go set early, the state leaves on frame 4, since 0.25 × 3 = 0.75. A
  // looping state needs the time to pass the exit point within a frame: Go set before frame 5
  // (time 1.0) has missed 0.5 and waits for 1.5, which is reached before frame 7. A non-looping
  // state past its exit time leaves as soon as the condition holds, here frame 7.
  const Case cases[] = {
      {"plays to its end", false, 1, false, 0, 5},
      {"leaves halfway", false, 0.5f, false, 0, 3},
      {"waits for the exit time before a set condition", false, 0.75f, true, 1, 4},
      {"non-looping: a condition met after the exit time still fires", false, 0.5f, true, 7, 7},
      {"non-looping: no condition, no exit", false, 0.5f, true, 0, 0},
      {"looping: fires only as the time passes the exit point", true, 0.5f, true, 5, 7},
      {"looping: condition set before the pass fires at it", true, 0.5f, true, 2, 3},
      {"looping without conditions leaves at the first pass", true, 1, false, 0, 5},
  };
  for (const Case& c : cases) {
    // std::to_string writes the exit time as a plain decimal such as 0.750000, which JSON accepts.
    // The "when" key is left out altogether for rows without a condition, so the exit time alone
    // decides.
    const std::string json = std::string(R"({"parameters": {"Go": "bool"}, "states": [)") +
                             R"({"name": "S", "clip": "Ramp", "loop": )" + (c.loop ? "true" : "false") +
                             R"(}, {"name": "T"}], "transitions": [{"from": "S", "to": "T", "exitTime": )" +
                             std::to_string(c.exitTime) + (c.needsGo ? R"(, "when": "Go")" : "") + "}]}";
    Animator& animator = MakeAgent(Controller(json), c.name);
    // Zero stands for "still in S", so a row that never switches compares equal to its switchFrame
    // of 0.
    int leftAt = 0;
    for (int frame = 1; frame <= 12 && leftAt == 0; ++frame) {
      // Go is set ahead of the frame with that number, so the transitions of that same frame
      // already see it.
      if (frame == c.goBeforeFrame) animator.SetBool("Go", true);
      Frame(0.25);
      if (animator.IsInState("T")) leftAt = frame;
    }
    EXPECT_EQ(leftAt, c.switchFrame) << c.name;
    world.Destroy(animator.GetGameObject());
    // A frame of zero length follows Destroy, giving the world a frame between rows without adding
    // any animation time.
    Frame(0);
  }
}

TEST_F(AnimatorStateMachine, AnyStateTransitionsLeaveEveryStateButTheirOwnUnlessAllowed) {
  struct Case {
    bool toSelf;
    bool restarts;
  };
  // Without toSelf, a second Die must leave Dead playing on; with it, the same trigger starts Dead
  // afresh.
  for (const Case c : {Case{false, false}, Case{true, true}}) {
    const std::string json = std::string(R"({
      "parameters": { "Go": "trigger", "Die": "trigger" },
      "states": [ { "name": "Idle" }, { "name": "Run", "clip": "Ramp", "loop": true }, { "name": "Dead", "clip": "Ramp" } ],
      "transitions": [ { "from": "Idle", "to": "Run", "when": "Go" },
                       { "from": "*", "to": "Dead", "when": "Die", "toSelf": )") +
                             (c.toSelf ? "true" : "false") + "} ]}";
    Animator& animator = MakeAgent(Controller(json), c.toSelf ? "Restarting" : "Holding");
    animator.SetTrigger("Go");
    // The first frame enters Idle and the second takes Go to Run, a state that the "*" transition
    // has to leave just as it would Idle.
    Frames(2, 0.25);
    ASSERT_TRUE(animator.IsInState("Run"));
    animator.SetTrigger("Die");
    Frames(2, 0.25);
    ASSERT_TRUE(animator.IsInState("Dead"));
    // Dead is entered in the first of the two frames and already plays in it, so it stands at 0.25
    // and then 0.5.
    EXPECT_NEAR(animator.NormalizedTime(), 0.5f, 1e-5f);
    animator.SetTrigger("Die");
    Frame(0.25);
    EXPECT_TRUE(animator.IsInState("Dead"));
    // A restart goes back to 0 and plays this frame, giving 0.25; a refused one simply adds 0.25
    // to 0.5. The refused transition also leaves Die unconsumed, which the next check relies on.
    EXPECT_NEAR(animator.NormalizedTime(), c.restarts ? 0.25f : 0.75f, 1e-5f) << "toSelf " << c.toSelf;
    EXPECT_EQ(animator.IsTriggerSet("Die"), !c.restarts);
    world.Destroy(animator.GetGameObject());
    Frame(0);
  }
}

// Idle's own transition comes first in the list and tests the same trigger, so reaching Any proves
// that the "*" transition takes precedence over list order.
TEST_F(AnimatorStateMachine, AnyStateTransitionsAreTriedBeforeTheStatesOwn) {
  Animator& animator = MakeAgent(Controller(R"({
    "parameters": { "Go": "trigger" },
    "states": [ { "name": "Idle" }, { "name": "Own" }, { "name": "Any" } ],
    "transitions": [ { "from": "Idle", "to": "Own", "when": "Go" }, { "from": "*", "to": "Any", "when": "Go" } ]
  })"));
  Frame(0.25);
  animator.SetTrigger("Go");
  Frame(0.25);
  EXPECT_TRUE(animator.IsInState("Any"));
}

TEST_F(AnimatorStateMachine, BoolIntAndFloatConditionsGateTransitions) {
  struct Case {
    const char* condition;
    bool walk;
    float speed;
    int hand;
    bool fires;
  };
  // Comparisons are strict: a speed of exactly 0.5 does not satisfy "Speed > 0.5". A list of
  // conditions fires when each one holds, as the last two rows show: they differ only in Hand,
  // where 0 fails "Hand < 0".
  const Case cases[] = {
      {R"("Walk")", true, 0, 0, true},
      {R"("Walk")", false, 0, 0, false},
      {R"("!Walk")", false, 0, 0, true},
      {R"("!Walk")", true, 0, 0, false},
      {R"("Speed > 0.5")", false, 0.6f, 0, true},
      {R"("Speed > 0.5")", false, 0.5f, 0, false},
      {R"("Speed < 0.5")", false, 0.4f, 0, true},
      {R"("Hand == 2")", false, 0, 2, true},
      {R"("Hand == 2")", false, 0, 3, false},
      {R"("Hand != 2")", false, 0, 3, true},
      {R"(["Walk", "Speed > 1", "Hand < 0"])", true, 2, -1, true},
      {R"(["Walk", "Speed > 1", "Hand < 0"])", true, 2, 0, false},
  };
  for (const Case& c : cases) {
    const std::string json = std::string(R"({
      "parameters": { "Walk": "bool", "Speed": "float", "Hand": "int" },
      "states": [ { "name": "Idle" }, { "name": "Moved" } ],
      "transitions": [ { "from": "Idle", "to": "Moved", "when": )") +
                             c.condition + "} ]}";
    Animator& animator = MakeAgent(Controller(json));
    animator.SetBool("Walk", c.walk);
    animator.SetFloat("Speed", c.speed);
    animator.SetInteger("Hand", c.hand);
    EXPECT_EQ(animator.GetBool("Walk"), c.walk);
    EXPECT_FLOAT_EQ(animator.GetFloat("Speed"), c.speed);
    EXPECT_EQ(animator.GetInteger("Hand"), c.hand);
    // The parameters are set before the entry frame, so the second frame is the first that can act
    // on them.
    Frames(2, 0.25);
    EXPECT_EQ(animator.IsInState("Moved"), c.fires)
        << c.condition << " walk " << c.walk << " speed " << c.speed << " hand " << c.hand;
    world.Destroy(animator.GetGameObject());
    Frame(0);
  }
}

TEST_F(AnimatorStateMachine, UnknownOrMistypedParametersAreLoggedAndIgnored) {
  Animator& animator = MakeAgent(Controller(R"({"parameters": {"Go": "trigger", "Walk": "bool"},
                                               "states": [{"name": "Idle"}]})"));
  log::SetEcho(false);
  // The capture still collects lines while the echo is off, so the messages can be checked below
  // after the echo is back on.
  log::Capture capture;
  animator.SetTrigger("Nope");
  // Go exists but is a trigger. The call must neither store a bool under that name nor set the
  // trigger, and reading a parameter as the wrong type yields that type's zero value.
  animator.SetBool("Go", true);
  EXPECT_FALSE(animator.GetBool("Go"));
  EXPECT_FALSE(animator.IsTriggerSet("Go"));
  EXPECT_FLOAT_EQ(animator.GetFloat("Walk"), 0);
  log::SetEcho(true);
  EXPECT_TRUE(capture.Contains(
      "animation: /Agent: Animator.SetTrigger: its controller has no trigger parameter 'Nope'"));
  EXPECT_TRUE(
      capture.Contains("animation: /Agent: Animator.SetBool: its controller has no bool parameter 'Go'"));
  EXPECT_TRUE(
      capture.Contains("animation: /Agent: Animator.GetFloat: its controller has no float parameter 'Walk'"));
}

// Each default differs from its type's zero value and Idle is listed second, so resetting to zeros
// or to the first state would be caught.
TEST_F(AnimatorStateMachine, RebindReturnsParametersAndStateToDefaults) {
  Animator& animator = MakeAgent(Controller(R"({
    "parameters": { "Go": "trigger", "Other": "trigger", "Walk": { "type": "bool", "default": true },
                    "Speed": { "type": "float", "default": 0.5 }, "Hand": { "type": "int", "default": 3 } },
    "default": "Idle",
    "states": [ { "name": "Run", "clip": "Ramp", "loop": true }, { "name": "Idle", "clip": "Ramp", "loop": true } ],
    "transitions": [ { "from": "Idle", "to": "Run", "when": "Go", "fade": 0.5 } ]
  })"));
  animator.SetTrigger("Go");
  // The second frame takes Go and starts a fade of 0.5 s. After 0.25 s the fade is half done, yet
  // IsInState already reports the target, Run.
  Frames(2, 0.25);
  ASSERT_TRUE(animator.IsInState("Run"));
  ASSERT_TRUE(animator.IsInTransition());
  animator.SetTrigger("Other");
  animator.SetBool("Walk", false);
  animator.SetFloat("Speed", 2);
  animator.SetInteger("Hand", -1);

  // The checks that follow run without a frame in between, so Rebind itself must end the fade and
  // restore the parameters.
  animator.Rebind();
  EXPECT_TRUE(animator.IsInState("Idle"));
  EXPECT_FALSE(animator.IsInTransition());
  EXPECT_FLOAT_EQ(animator.NormalizedTime(), 0);
  EXPECT_FALSE(animator.IsTriggerSet("Other"));
  EXPECT_TRUE(animator.GetBool("Walk"));
  EXPECT_FLOAT_EQ(animator.GetFloat("Speed"), 0.5f);
  EXPECT_EQ(animator.GetInteger("Hand"), 3);
  // Idle is entered anew and plays from 0, as in an animator's first frame. Staying in Idle also
  // shows that no earlier trigger is left over.
  Frame(0.25);
  EXPECT_TRUE(animator.IsInState("Idle"));
  EXPECT_NEAR(animator.NormalizedTime(), 0.25f, 1e-5f);
}

TEST_F(AnimatorStateMachine, NormalizedTimeScalesWithStateAndAnimatorSpeed) {
  struct Case {
    float stateSpeed;
    float animatorSpeed;
    float timeScale;
    float expected;  ///< after four frames of 0.25 real seconds on a 1 s clip
  };
  // The speeds and the time scale multiply: 1.5 × 2 × 1 over one real second gives 3. Values above
  // 1 show that a looping state's normalized time counts whole passes instead of wrapping.
  const Case cases[] = {
      {1, 1, 1, 1}, {2, 1, 1, 2}, {1, 0.5f, 1, 0.5f}, {1.5f, 2, 1, 3}, {1, 1, 0.5f, 0.5f}, {0, 1, 1, 0},
  };
  for (const Case& c : cases) {
    const std::string json = R"({"states": [{"name": "S", "clip": "Ramp", "loop": true, "speed": )" +
                             std::to_string(c.stateSpeed) + "}]}";
    Animator& animator = MakeAgent(Controller(json));
    animator.SetSpeed(c.animatorSpeed);
    // The clock belongs to the fixture and outlives the row, so each row sets the scale, including
    // those that want 1.
    time.SetTimeScale(c.timeScale);
    Frames(4, 0.25);
    EXPECT_NEAR(animator.NormalizedTime(), c.expected, 1e-5f)
        << c.stateSpeed << " " << c.animatorSpeed << " " << c.timeScale;
    world.Destroy(animator.GetGameObject());
    Frame(0);
  }
}

TEST_F(AnimatorStateMachine, DisabledOrInactiveAnimatorsHoldTheirState) {
  Animator& animator = MakeAgent(Controller(TwoStepGraph));
  Frames(2, 0.25);
  animator.SetEnabled(false);
  // A disabled animator still accepts parameters but does not test them, so Go stays pending and
  // the time holds at the 0.5 reached in two frames.
  animator.SetTrigger("Go");
  Frames(4, 0.25);
  EXPECT_TRUE(animator.IsInState("Idle"));
  EXPECT_NEAR(animator.NormalizedTime(), 0.5f, 1e-5f);
  animator.SetEnabled(true);
  // The component is enabled again before its object is deactivated, so the second hold is due to
  // the object alone.
  animator.GetGameObject().SetActive(false);
  Frames(4, 0.25);
  EXPECT_TRUE(animator.IsInState("Idle"));
  animator.GetGameObject().SetActive(true);
  Frame(0.25);
  // Carries on from where it stopped: the pending trigger fires now.
  EXPECT_TRUE(animator.IsInState("A"));
}

TEST_F(AnimatorStateMachine, AnimatorWithoutControllerDoesNothing) {
  Animator& animator = MakeAgent(nullptr);
  Frames(2, 0.25);
  EXPECT_EQ(animator.CurrentStateName(), "");
  // An empty current name is not a state called "", so asking for it must answer false.
  EXPECT_FALSE(animator.IsInState(""));
  animator.Rebind();
  EXPECT_EQ(animator.BoundPartCount(), 0u);
}

}  // namespace
}  // namespace sa
