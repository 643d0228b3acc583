/*
 * Checks when state behaviours are told of a state's entry, updates and exit, and with which
 * normalized times. Recorder behaviours named in the JSON graph append to the fixture's event
 * list, while the firing ones count shots and note which agent fired. Tests step frames and
 * compare the whole list in order, so a missing, extra or misplaced call fails. Those lists
 * persist for the length of a test, which is why loops and later phases clear them first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AnimationTestWorld.h"

namespace sa {
namespace {

using StateBehaviours = test::AnimationTestWorld;
using test::BehaviourEvent;

// Gives one line per event, so that a failed comparison shows the whole sequence and not just the
// entry that differs.
std::string Describe(const std::vector<BehaviourEvent>& events) {
  std::string text;
  for (const BehaviourEvent& e : events)
    text += e.phase + " " + e.state + " " + std::to_string(e.normalizedTime) + "\n";
  return text;
}

void ExpectEvents(const std::vector<BehaviourEvent>& actual, const std::vector<BehaviourEvent>& expected) {
  // The size is asserted first because the loop indexes both lists. A failed ASSERT returns from
  // this helper alone; the calling test carries on.
  ASSERT_EQ(actual.size(), expected.size()) << Describe(actual);
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(actual[i].phase, expected[i].phase) << i << "\n" << Describe(actual);
    EXPECT_EQ(actual[i].state, expected[i].state) << i << "\n" << Describe(actual);
    EXPECT_NEAR(actual[i].normalizedTime, expected[i].normalizedTime, 1e-5f) << i << "\n" << Describe(actual);
  }
}

TEST_F(StateBehaviours, EnterUpdateAndExitRunInOrderWithNormalizedTimes) {
  struct Case {
    const char* name;
    const char* fade;
    std::vector<BehaviourEvent> expected;
  };
  // With fade 0.375, Fire enters on the second frame and both states play: 0.25 s of fade after
  // that frame, 0.5 s after the next, so Idle exits having reached 1.5. Fire has then reached its
  // exit time of 1, and the fourth frame begins the fade back to Idle. Within a frame the outgoing
  // state updates before the incoming one.
  const Case cases[] = {
      {"switching at once",
       "0",
       {{"Enter", "Idle", 0},
        {"Update", "Idle", 0.5f},
        // Go is set here: the old state exits before the new one enters.
        {"Exit", "Idle", 0.5f},
        {"Enter", "Fire", 0},
        {"Update", "Fire", 0.5f},
        {"Update", "Fire", 1},
        {"Exit", "Fire", 1},
        {"Enter", "Idle", 0},
        {"Update", "Idle", 0.5f}}},
      {"cross-fading for 0.375 s",
       "0.375",
       {{"Enter", "Idle", 0},
        {"Update", "Idle", 0.5f},
        // Both states play during the fade; the old one exits when it ends.
        {"Enter", "Fire", 0},
        {"Update", "Idle", 1},
        {"Update", "Fire", 0.5f},
        {"Update", "Idle", 1.5f},
        {"Update", "Fire", 1},
        {"Exit", "Idle", 1.5f},
        {"Enter", "Idle", 0},
        {"Update", "Fire", 1.5f},
        {"Update", "Idle", 0.5f}}},
  };
  for (const Case& c : cases) {
    events.clear();
    const std::string json = std::string(R"({
      "parameters": { "Go": "trigger" },
      "states": [ { "name": "Idle", "clip": "Ramp", "loop": true, "speed": 2, "behaviours": ["Recorder"] },
                  { "name": "Fire", "clip": "Ramp", "speed": 2, "behaviours": ["Recorder"] } ],
      "transitions": [ { "from": "Idle", "to": "Fire", "when": "Go", "fade": )") +
                             c.fade + R"( }, { "from": "Fire", "to": "Idle", "exitTime": 1, "fade": )" +
                             c.fade + "} ]}";
    Animator& animator = MakeAgent(Controller(json));
    // Frames of 0.25 s at state speed 2: each frame adds 0.5 to a state's normalized time.
    Frame(0.25);
    // Set after the entry frame, so Idle has one update behind it, at 0.5, when the second frame
    // acts on the trigger.
    animator.SetTrigger("Go");
    Frames(3, 0.25);
    // The comparisons fail inside a shared helper, so the trace is what tells which row was
    // running.
    SCOPED_TRACE(c.name);
    ExpectEvents(events, c.expected);
    world.Destroy(animator.GetGameObject());
    Frame(0);
  }
}

// The firing moment at normalized time 0.5 must not be skipped when a state's first frame
// already carries it past 0.5, nor when the state is left on the frame after.
TEST_F(StateBehaviours, AStateEnteredPastItsFiringMomentFiresOnItsFirstUpdate) {
  struct Case {
    const char* clip;
    double frame;
    int framesToFirstShot;  ///< frames after the one that sets the trigger
  };
  // The count starts with the frame that enters Fire, since that frame also updates it. At 0.125 s
  // on the 1 s clip the updates come at 0.125, 0.25, 0.375 and 0.5, so the shot falls on the
  // fourth.
  const Case cases[] = {
      {"Short", 0.25, 1},  // 0.1 s clip, first update at normalized time 2.5
      {"Short", 0.05, 1},  // exactly at the moment on the first update
      {"Ramp", 0.25, 2},   // 1 s clip: 0.25, then 0.5
      {"Ramp", 0.125, 4},
  };
  for (const Case& c : cases) {
    events.clear();
    shots = 0;
    const std::string json = std::string(R"({
      "parameters": { "Shoot": "trigger" },
      "states": [ { "name": "Idle" },
                  { "name": "Fire", "clip": ")") +
                             c.clip + R"(", "behaviours": ["Firing", "Recorder"] } ],
      "transitions": [ { "from": "Idle", "to": "Fire", "when": "Shoot" },
                       { "from": "Fire", "to": "Idle", "exitTime": 1 } ]
    })";
    Animator& animator = MakeAgent(Controller(json));
    Frame(c.frame);
    animator.SetTrigger("Shoot");
    int frames = 0;
    // The limit keeps a behaviour that never fires from looping forever; the count of 20 then
    // fails the check below.
    while (shots == 0 && frames < 20) {
      Frame(c.frame);
      ++frames;
    }
    EXPECT_EQ(frames, c.framesToFirstShot) << c.clip << " " << c.frame;
    // Twenty more frames outlast the clip in each row, at the least 20 × 0.05 = 1 s for the 0.1 s
    // clip, so the exit time returns the animator to Idle.
    Frames(20, c.frame);
    EXPECT_TRUE(animator.IsInState("Idle"));
    EXPECT_EQ(shots, 1) << "one shot per entry";
    ASSERT_GE(events.size(), 2u);
    // Idle has no recorder, so the last event must come from Fire and show that it was properly
    // left.
    EXPECT_EQ(events.back().phase, "Exit");
    world.Destroy(animator.GetGameObject());
    Frame(0);
  }
}

TEST_F(StateBehaviours, EachAnimatorHasItsOwnBehaviours) {
  // Both agents receive this same controller object, so anything a behaviour remembers has to be
  // kept per animator and not in the graph.
  const auto controller = Controller(R"({
    "parameters": { "Shoot": "trigger" },
    "states": [ { "name": "Idle" }, { "name": "Fire", "clip": "Ramp", "loop": true, "behaviours": ["Firing"] } ],
    "transitions": [ { "from": "Idle", "to": "Fire", "when": "Shoot" } ]
  })");
  Animator& first = MakeAgent(controller, "First");
  Animator& second = MakeAgent(controller, "Second");
  first.SetTrigger("Shoot");
  Frames(3, 0.25);  // entry frame, then Fire at 0.25 and 0.5
  EXPECT_EQ(shooters, std::vector<std::string>{"First"});
  second.SetTrigger("Shoot");
  // The second agent enters Fire and reaches 0.5 two frames later. Meanwhile the first loops on
  // from 0.5 to 1.5, passing the middle of the clip again without another shot, because one entry
  // gives one shot.
  Frames(4, 0.25);
  // Had they shared one, the second entry would have re-armed the first animator's shot.
  EXPECT_EQ(shooters, (std::vector<std::string>{"First", "Second"}));
}

TEST_F(StateBehaviours, ABehaviourMaySetTriggersOnItsOwnAnimator) {
  Animator& animator = MakeAgent(Controller(R"({
    "parameters": { "Next": "trigger" },
    "states": [ { "name": "A", "behaviours": [{ "type": "Trigger", "trigger": "Next" }, "Recorder"] },
                { "name": "B", "behaviours": ["Recorder"] } ],
    "transitions": [ { "from": "A", "to": "B", "when": "Next" } ]
  })"));
  // The behaviour sets Next during this frame, after its transitions would have been tested, so
  // the switch to B waits for the following frame.
  Frame(0.25);
  EXPECT_TRUE(animator.IsInState("A"));
  EXPECT_TRUE(animator.IsTriggerSet("Next"));
  Frame(0.25);
  EXPECT_TRUE(animator.IsInState("B"));
  ExpectEvents(events, {{"Enter", "A", 0},
                        {"Update", "A", 0.25f},
                        {"Exit", "A", 0.25f},
                        {"Enter", "B", 0},
                        {"Update", "B", 0.25f}});
}

TEST_F(StateBehaviours, DisablingTheAnimatorFromABehaviourStopsItsFrame) {
  // Order in the list matters: the disabler comes first, so it has already acted when the
  // recorder's update would be due.
  Animator& animator = MakeAgent(Controller(R"({
    "states": [ { "name": "A", "clip": "Ramp", "loop": true, "behaviours": ["Disabler", "Recorder"] } ]
  })"));
  Frame(0.25);
  EXPECT_FALSE(animator.IsEnabled());
  // The recorder after the disabler saw the entry but not the update that was cut short.
  ExpectEvents(events, {{"Enter", "A", 0}});
  Frames(3, 0.25);
  ExpectEvents(events, {{"Enter", "A", 0}});
  // The arm still being at 0 shows that the interrupted frame did not move it either.
  EXPECT_FLOAT_EQ(LeftArm().GetTransform().LocalPosition().x, 0);
}

TEST_F(StateBehaviours, DisabledAnimatorsRunNoBehaviourAndCarryOnWhenEnabled) {
  Animator& animator = MakeAgent(Controller(R"({
    "states": [ { "name": "A", "clip": "Ramp", "loop": true, "behaviours": ["Recorder"] } ]
  })"));
  Frame(0.25);
  animator.SetEnabled(false);
  Frames(3, 0.25);
  ExpectEvents(events, {{"Enter", "A", 0}, {"Update", "A", 0.25f}});
  animator.SetEnabled(true);
  Frame(0.25);
  // The second update is at 0.5, not 1.25: the three disabled frames add no time, and enabling
  // again resumes the state without another Enter.
  ExpectEvents(events, {{"Enter", "A", 0}, {"Update", "A", 0.25f}, {"Update", "A", 0.5f}});
}

TEST_F(StateBehaviours, RebindEntersTheDefaultStateAgainWithoutExitingTheOldOne) {
  Animator& animator = MakeAgent(Controller(R"({
    "parameters": { "Win": "trigger" },
    "states": [ { "name": "Idle", "behaviours": ["Recorder"] }, { "name": "Victory", "behaviours": ["Recorder"] } ],
    "transitions": [ { "from": "Idle", "to": "Victory", "when": "Win" } ]
  })"));
  animator.SetTrigger("Win");
  Frames(2, 0.25);
  ASSERT_TRUE(animator.IsInState("Victory"));
  // Clearing here leaves the list to Rebind and what follows. Rebind calls no behaviour by itself,
  // so Victory gets no Exit, and the Enter for Idle comes with the next frame.
  events.clear();
  animator.Rebind();
  EXPECT_TRUE(events.empty());
  Frame(0.25);
  ExpectEvents(events, {{"Enter", "Idle", 0}, {"Update", "Idle", 0.25f}});
}

}  // namespace
}  // namespace sa
